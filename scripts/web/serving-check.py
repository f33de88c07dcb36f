#!/usr/bin/python3
"""Asks the server of the web build's page for its files as browsers do, and checks what it sends:

    serving-check.py URL FOLDER

For each large file that the zip carries compressed beside it (FILE.br, FILE.gz): to a browser
that accepts brotli its .br, to one that accepts only gzip its .gz, to one that accepts neither
the file itself, each with the file's own type, the right Content-Encoding and Vary on it, and
the bytes that decompress to the file; a request with the file's Last-Modified gets a 304; every
answer says no-cache. The page itself is sent as it is. FOLDER is the page's folder as served.
"""

import gzip
import os
import subprocess
import sys
import urllib.request
from urllib.error import HTTPError

URL, FOLDER = sys.argv[1:3]
TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".ttf": "font/ttf",
         ".html": "text/html"}
failures = []


def get(name, headers):
    request = urllib.request.Request(URL + name, headers=headers)
    try:
        with urllib.request.urlopen(request) as answer:
            return answer.status, answer.headers, answer.read()
    except HTTPError as answer:
        return answer.code, answer.headers, b""


def expect(condition, what):
    if not condition:
        failures.append(what)


def unbrotli(data):
    return subprocess.run(["brotli", "-d", "-c"], input=data, capture_output=True,
                          check=True).stdout


def main():
    twins = sorted(name[:-3] for name in os.listdir(FOLDER) if name.endswith(".br"))
    expect(twins == ["qtloader.js", "tahoma.ttf", "velkotvar.js", "velkotvar.wasm"],
           f"the compressed twins are {twins}")
    for name in twins:
        with open(os.path.join(FOLDER, name), "rb") as file:
            original = file.read()
        kind = TYPES[os.path.splitext(name)[1]]
        for accepted, coding, decode in (("gzip, deflate, br", "br", unbrotli),
                                         ("gzip, deflate", "gzip", gzip.decompress),
                                         ("identity", None, lambda data: data)):
            status, headers, body = get(name, {"Accept-Encoding": accepted})
            expect(status == 200, f"{name} for {accepted!r}: status {status}")
            expect(headers.get("Content-Type", "").split(";")[0] == kind,
                   f"{name} for {accepted!r}: type {headers.get('Content-Type')}")
            expect(headers.get("Content-Encoding") == coding,
                   f"{name} for {accepted!r}: encoding {headers.get('Content-Encoding')}")
            expect(headers.get("Vary") == "Accept-Encoding", f"{name}: no Vary: Accept-Encoding")
            expect(headers.get("Cache-Control") == "no-cache", f"{name}: not no-cache")
            expect(decode(body) == original, f"{name} for {accepted!r}: not the file's bytes")
            if coding:
                expect(len(body) < len(original),
                       f"{name} as {coding}: {len(body)} of {len(original)} bytes")
            again = get(name, {"Accept-Encoding": accepted,
                               "If-Modified-Since": headers.get("Last-Modified", "")})
            expect(again[0] == 304, f"{name} for {accepted!r} again: status {again[0]}")
        print(f"  {name}: {len(original)} bytes, sent as brotli, gzip or as it is")
    status, headers, _ = get("index.html", {"Accept-Encoding": "gzip, deflate, br"})
    expect(status == 200 and headers.get("Content-Encoding") is None
           and headers.get("Content-Type", "").startswith("text/html"),
           f"index.html: status {status}, {headers.get('Content-Type')},"
           f" {headers.get('Content-Encoding')}")
    if failures:
        print("serving-check: " + "; ".join(failures), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
