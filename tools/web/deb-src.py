#!/usr/bin/env python3
"""Adds a deb-src entry for the release's main archive when the machine has none,
reusing the address and key of the binary entry it already has (so no address is
written here). Prints what it did; changes nothing when a source entry exists."""
import glob, os, re, sys

codename = ""
for line in open("/etc/os-release"):
    if line.startswith("VERSION_CODENAME="):
        codename = line.split("=", 1)[1].strip().strip('"')
if not codename:
    sys.exit("deb-src: no VERSION_CODENAME in /etc/os-release")

def stanzas(path):
    block = {}
    for raw in open(path):
        line = raw.rstrip("\n")
        if not line.strip():
            if block: yield block
            block = {}
            continue
        if line.lstrip().startswith("#"): continue
        m = re.match(r"([A-Za-z-]+):\s*(.*)", line)
        if m: block[m.group(1)] = m.group(2)
    if block: yield block

found_src, binary = False, None
for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
    for s in stanzas(path):
        types = s.get("Types", "").split()
        if s.get("Enabled", "yes") == "no": continue
        suites = s.get("Suites", "").split()
        if "deb-src" in types and codename in suites: found_src = True
        if "deb" in types and codename in suites and "main" in s.get("Components", "").split() and not binary:
            binary = s
one_line = []
for path in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
    if not os.path.exists(path): continue
    for line in open(path):
        parts = line.split("#", 1)[0].split()
        if len(parts) >= 4 and parts[0] == "deb-src" and codename in parts: found_src = True
        if len(parts) >= 4 and parts[0] == "deb" and codename in parts and "main" in parts: one_line.append(parts)

if found_src:
    print("deb-src: a source entry for %s exists" % codename)
    sys.exit(0)
out = "/etc/apt/sources.list.d/sixrooms-deb-src.sources"
if binary:
    text = "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n" % (binary["URIs"], codename)
    if "Signed-By" in binary: text += "Signed-By: %s\n" % binary["Signed-By"]
elif one_line:
    parts = one_line[0]
    opts = parts[1] if parts[1].startswith("[") else ""
    uri = parts[2] if opts else parts[1]
    text = "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n" % (uri, codename)
else:
    sys.exit("deb-src: no binary entry for %s main to copy" % codename)
open(out, "w").write(text)
print("deb-src: added " + out)
