#!/usr/bin/python3
"""What a phone downloads to play the web build (build/web/site), compressed as a static host
serves it (gzip -9): the page, the script, the code and the packed assets, with the packed
assets broken down by folder. Fails when the whole is over the limit; exits 77 (skipped)
when there is no web build.

  download_size.py --site build/web/site [--limit BYTES]
"""
import argparse
import collections
import gzip
import json
import os
import re
import sys

SKIP = 77
LIMIT = 8_000_000          # bytes, compressed
PAGE_FILES = ["index.html", "edgeball-page.js", "edgeball-page.css", "edgeball.js", "edgeball.wasm",
              "edgeball.data"]


def compressed(data):
    return len(gzip.compress(data, compresslevel=9, mtime=0))


def packed_files(loader_script):
    """The files inside edgeball.data with their byte ranges, as the loader script lists them."""
    match = re.search(r'loadPackage\((\{"files":.*?\})\)', loader_script)
    if not match:
        return []
    return json.loads(match.group(1))["files"]


def folder_of(packed_name):
    parts = packed_name.strip("/").split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def data_breakdown(site):
    """Compressed size of each asset folder in edgeball.data, each folder's files taken together."""
    with open(os.path.join(site, "edgeball.js"), encoding="utf-8", errors="replace") as script:
        files = packed_files(script.read())
    with open(os.path.join(site, "edgeball.data"), "rb") as packed:
        data = packed.read()
    folders = collections.defaultdict(bytearray)
    for f in files:
        folders[folder_of(f["filename"])] += data[f["start"]:f["end"]]
    return {name: (len(raw), compressed(bytes(raw))) for name, raw in folders.items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--limit", type=int, default=LIMIT)
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.site, "edgeball.wasm")):
        print(f"no web build in {args.site}; skipped")
        return SKIP
    total = 0
    for name in PAGE_FILES:
        path = os.path.join(args.site, name)
        if not os.path.exists(path):
            print(f"missing {name}")
            return 1
        with open(path, "rb") as f:
            raw = f.read()
        size = compressed(raw)
        total += size
        print(f"{name:20s} {len(raw):>10,d} bytes, {size:>10,d} compressed")
    for folder, (raw, size) in sorted(data_breakdown(args.site).items(), key=lambda item: -item[1][1]):
        print(f"  in the data: {folder:14s} {raw:>10,d} bytes, {size:>10,d} compressed")
    print(f"download {total:,d} bytes compressed ({total / 1e6:.2f} MB), limit {args.limit / 1e6:.2f} MB")
    if total > args.limit:
        print("the download is over its limit")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
