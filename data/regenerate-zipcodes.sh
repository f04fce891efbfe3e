#!/usr/bin/env bash
# Regenerates zipcodes.csv (Zip,city,State of every US zip code) from the npm package
# zipcodes 8.0.0 (BSD licence, notice in ZIPCODES-LICENSE). Needs node and npm.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent zipcodes@8.0.0 >/dev/null && tar xzf zipcodes-8.0.0.tgz)
cp "$work/package/LICENSE" "$here/ZIPCODES-LICENSE"
node -e '
const { codes } = require(process.argv[1]);
const quote = (s) => /[",\n]/.test(s) ? "\"" + s.replace(/"/g, "\"\"") + "\"" : s;
const rows = Object.values(codes)
  .filter((c) => c.country === "US" && /^\d{5}$/.test(c.zip))
  .sort((a, b) => a.zip.localeCompare(b.zip))
  .map((c) => [c.zip, c.city, c.state].map(quote).join(","));
process.stdout.write("Zip,city,State\n" + rows.join("\n") + "\n");
' "$work/package/lib/codes.js" > "$here/zipcodes.csv"
