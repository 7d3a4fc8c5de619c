#!/usr/bin/env bash
# Lays out a sample gateway in TARGET: the tree of drive C (lists and empty directories), its
# VORKEL.CFG in C:\VORKEL\, inbound UUCP data for an import run and a bundle from the FidoNet
# side for an export run.
# Run the gateway on it with:  VORKEL_DRIVES="C=TARGET/c" vorkel TARGET/c/VORKEL/ UUCP EMAIL
# and the utility with:         VORKEL_DRIVES="C=TARGET/c" vorkutil TARGET/c/VORKEL/
set -eu
here=$(cd "$(dirname "$0")" && pwd)
target=${1:?usage: make-tree.sh TARGET}
command -v compress >/dev/null || { echo "make-tree: compress (ncompress) is missing" >&2; exit 1; }
command -v zip >/dev/null || { echo "make-tree: zip is missing" >&2; exit 1; }

mkdir -p "$target"
target=$(cd "$target" && pwd)  # the zip below runs in another directory
cp -R "$here/c" "$target/"
cp "$here/VORKEL.CFG" "$target/c/VORKEL/"
# The utility's help file lives in the home directory (VORKEL dir).
cp "$here/VORKUTIL.HLP" "$target/c/VORKEL/"

# A plain news batch, as the transport leaves it in the batch directory.
cp "$here/inbound/news.batch" "$target/c/SPOOL/BATCH/BATCH01.D"
# A single mail message in the spool (MailIn pattern *.MAI).
cp "$here/inbound/mail.msg" "$target/c/SPOOL/0001.MAI"
# Compressed news (GateIn pattern *.NWS): "#! cunbatch", a line feed, compress data.  The
# gateway cuts such a file at every "#!", so the compressed data must not hold those bytes.
compressed="$target/c/SPOOL/0002.NWS"
{ printf '#! cunbatch\n'; compress -c -f <"$here/inbound/cnews.batch"; } >"$compressed"
if tail -c +13 "$compressed" | grep -q -a -F '#!'; then
  echo "make-tree: the compressed sample holds \"#!\"; change inbound/cnews.batch" >&2
  exit 1
fi

# Echomail from the FidoNet side: three packets written by CrashMail II's crashwrite, bundled
# as a mailer leaves them for the gateway's node (FidoOut dir, Packet pattern *.*).
(cd "$here/outbound" && zip -q -j "$target/c/FIDO/OUT/00FA0063.MO0" 00000001.pkt 00000002.pkt 00000003.pkt)
