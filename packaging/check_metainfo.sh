#!/bin/sh
# Validates AppStream metadata with the release's own appstreamcli and fails on every error or
# warning but one: "url-homepage-missing". The project has no web page of its own, and an
# address it does not have must not go into the metadata; AppStream 1.0 warns about that, 0.16
# does not. Pedantic notes are asked for; infos and pedantic notes pass, as appstreamcli itself
# lets them.
#   check_metainfo.sh validate|validate-tree PATH
set -u
verb=$1 path=$2
said=$(mktemp)
trap 'rm -f "$said"' EXIT
appstreamcli "$verb" --pedantic --no-net --explain "$path" >"$said" 2>&1
status=$?
cat "$said"
[ "$status" -eq 0 ] && exit 0

complaints=$(grep -E '^ *[EW]: ' "$said" | sed 's/^ *//')
others=$(printf '%s\n' "$complaints" | grep -v -E '^W: [^ ]+ url-homepage-missing$' | sed '/^$/d')
homepage=$(printf '%s\n' "$complaints" | grep -c -E '^W: [^ ]+ url-homepage-missing$')
if [ -z "$others" ] && [ "$homepage" -eq 1 ]; then
  echo "passed: the one warning is the homepage the project does not have"
  exit 0
fi
echo "FAILED: appstreamcli $verb $path (status $status)" >&2
exit 1
