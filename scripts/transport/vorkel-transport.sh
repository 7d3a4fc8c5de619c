# Shared by the transport scripts: their settings, and putting a file into the gateway's spool.
# Sourced, not run.  "-c FILE" before a script's other arguments names its settings file.  Exit
# codes follow sysexits.h: 64 usage, 65 bad data, 73 cannot create, 74 cannot write, 75 try
# again later, 78 bad settings.
# shellcheck disable=SC2034  # the settings are read by the scripts that source this file

vorkel_conf=${VORKEL_TRANSPORT_CONF:-/etc/vorkel/transport.conf}
vorkel_conf_arg=

# uuxqt and innd may start the scripts without a PATH.
PATH=${PATH:-/usr/bin:/bin}
export PATH

# Settings and their defaults; transport.conf sets them as name=value lines.
spool=
news_pattern='*.NWS'
mail_pattern='*.MAI'
mode=0640
remote=
home=
uux='uux'
uux_flags='-r -n'
lock_wait=600
sm=/usr/lib/news/bin/sm

# The scripts' temporary files, removed however the script ends.
vorkel_raw=
vorkel_packed=
trap 'rm -f -- "$vorkel_raw" "$vorkel_packed"' EXIT
trap 'exit 75' HUP INT TERM

vorkel_die() {
  code=$1
  shift
  echo "${0##*/}: $*" >&2
  exit "$code"
}

# Reads the settings file: name=value lines; "#" starts a comment; blanks around are dropped.
# Only the names above are taken, and no value is ever run.
vorkel_read_conf() {
  if [ -n "$vorkel_conf_arg" ]; then vorkel_conf=$vorkel_conf_arg; fi
  [ -r "$vorkel_conf" ] || vorkel_die 78 "cannot read $vorkel_conf"
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%%#*}
    case $line in *=*) ;; *) continue ;; esac
    name=$(printf '%s' "${line%%=*}" | tr -d ' \t')
    value=$(printf '%s' "${line#*=}" | sed 's/^[[:blank:]]*//; s/[[:blank:]]*$//')
    case $name in
      spool) spool=$value ;;
      news_pattern) news_pattern=$value ;;
      mail_pattern) mail_pattern=$value ;;
      mode) mode=$value ;;
      remote) remote=$value ;;
      home) home=$value ;;
      uux) uux=$value ;;
      uux_flags) uux_flags=$value ;;
      lock_wait) lock_wait=$value ;;
      sm) sm=$value ;;
      *) vorkel_die 78 "$vorkel_conf: unknown setting $name" ;;
    esac
  done <"$vorkel_conf"
  [ -n "$spool" ] || vorkel_die 78 "$vorkel_conf: spool is not set"
  [ -d "$spool" ] || vorkel_die 78 "spool $spool is not a directory"
}

# The extension of a "*.EXT" pattern (the only form the scripts can name files for).
vorkel_extension() {
  case $1 in
    \*.*) ext=${1#\*.} ;;
    *) vorkel_die 78 "pattern $1 is not of the form *.EXT" ;;
  esac
  case $ext in
    '' | *[!A-Za-z0-9_]* | ????*) vorkel_die 78 "pattern $1 is not of the form *.EXT" ;;
  esac
  printf '%s\n' "$ext"
}

# A hidden file in the spool (the gateway lists no name beginning with "."), removed on exit
# unless it was handed on.
vorkel_temp() {
  mktemp "$spool/.vorkel-in.XXXXXXXX" || vorkel_die 73 "cannot create a file in $spool"
}

# Gives the complete file temp its name in the spool: eight random hexadecimal digits and the
# extension.  The link appears whole or not at all and never replaces a file; a name whose base
# any file of the spool already has, in any case, is not taken (the gateway keeps the base when
# it sets a file aside).
vorkel_place() {
  temp=$1
  ext=$2
  chmod "$mode" "$temp" || vorkel_die 73 "cannot set the mode of $temp"
  sync "$temp" || vorkel_die 75 "cannot write $temp to the disk"
  tries=0
  while [ "$tries" -lt 50 ]; do
    tries=$((tries + 1))
    base=$(od -An -N4 -tx1 /dev/urandom | tr -d ' \n' | tr 'abcdef' 'ABCDEF')
    [ "${#base}" -eq 8 ] || continue
    if [ -n "$(find "$spool" -maxdepth 1 -iname "$base.*" -print)" ]; then continue; fi
    if ln "$temp" "$spool/$base.$ext" 2>/dev/null; then
      rm -f "$temp"
      sync "$spool" || true
      printf '%s\n' "$base.$ext"
      return 0
    fi
  done
  vorkel_die 73 "no free name in $spool"
}

# Puts the news in the file raw into the spool as compressed news, the form the gateway takes
# from the transport whatever it was: compressed news ("#! cunbatch", "#! gunbatch") as it is, a
# "#! rnews" batch gzipped behind "#! gunbatch", a lone article first made a batch of one.
# Empty input leaves nothing.
vorkel_spool_news() {
  raw=$1
  ext=$(vorkel_extension "$news_pattern") || exit
  [ -s "$raw" ] || return 0
  start=$(head -c 11 "$raw")
  case $start in
    '#! cunbatch' | '#! gunbatch') packed=$raw ;;
    *)
      vorkel_packed=$(vorkel_temp) || exit
      packed=$vorkel_packed
      {
        printf '#! gunbatch\n'
        case $start in
          '#! rnews'*) gzip -c <"$raw" ;;
          *) { printf '#! rnews %s\n' "$(wc -c <"$raw" | tr -d ' ')" && cat "$raw"; } | gzip -c ;;
        esac
      } >"$packed" || vorkel_die 74 "cannot write $packed"
      ;;
  esac
  vorkel_place "$packed" "$ext" >/dev/null || exit
}

# Puts the mail message in the file raw into the spool under the mail pattern.
vorkel_spool_mail() {
  raw=$1
  ext=$(vorkel_extension "$mail_pattern") || exit
  [ -s "$raw" ] || vorkel_die 65 "empty mail message"
  vorkel_place "$raw" "$ext" >/dev/null || exit
}
