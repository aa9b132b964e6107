#!/usr/bin/env bash
# Fetches Space Grotesk Medium (SIL Open Font License) from the npm registry into resources/ui/.
set -euo pipefail

version="${1:-0.4.1}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "@expo-google-fonts/space-grotesk@${version}" > /dev/null)
tar -xzf "$work"/expo-google-fonts-space-grotesk-*.tgz -C "$work"

install -m 644 "$work/package/500Medium/SpaceGrotesk_500Medium.ttf" "$root/resources/ui/SpaceGrotesk-Medium.ttf"
install -m 644 "$work/package/LICENSE_FONT" "$root/resources/ui/SpaceGrotesk-OFL.txt"
echo "resources/ui/SpaceGrotesk-Medium.ttf: $(stat -c %s "$root/resources/ui/SpaceGrotesk-Medium.ttf") bytes"
