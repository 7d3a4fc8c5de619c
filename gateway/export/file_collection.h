// Taking in what the mailer left for the gateway: bundles and netmail packets into ScratchDir.
#pragma once

namespace vorkel::exporting {

/// Each file of FidoOutDir matching PacketPattern (sorted; an empty pattern collects none) is
/// moved into ScratchDir under its own name; after each move, with DeleteSpec set, the last
/// file of the sorted listing of DeleteSpec's directory and pattern is deleted.  A file that
/// cannot be opened (another program holds it, ...) stays for the next run; a failed move is
/// shown and logged, and the next file follows.
void CollectBundles();

/// With NetsPattern set, each file of NetsOutDir matching it is moved into ScratchDir with
/// the extension "PKT", unless ScratchDir has a file of that name (then it stays); held
/// files and failed moves as in CollectBundles.
void CollectNetmailPackets();

}  // namespace vorkel::exporting
