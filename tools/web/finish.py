#!/usr/bin/env python3
"""Finishes the built page: the app manifest and icons beside it, the service
worker stamped with this build's version and file list, the byte counts the
loading bar adds up, and a gzip and a brotli copy of every file, which
tools/web/serve.py (or any server that looks for them) sends as they are.
    finish.py OUT_DIR WEB_SRC_DIR"""
import gzip, hashlib, json, os, shutil, subprocess, sys

out, web = sys.argv[1], sys.argv[2]
page = "sixrooms"

for f in os.listdir(out):  # stale copies of an older build
    if f.endswith((".gz", ".br")):
        os.remove(os.path.join(out, f))

shutil.copy2(os.path.join(web, "manifest.webmanifest"), out)
os.makedirs(os.path.join(out, "icons"), exist_ok=True)
for f in sorted(os.listdir(os.path.join(web, "icons"))):
    shutil.copy2(os.path.join(web, "icons", f), os.path.join(out, "icons", f))

# The loading bar counts the two big downloads in the bytes the page receives.
sizes = {ext: os.path.getsize(os.path.join(out, page + ext)) for ext in (".wasm", ".data")}
html_path = os.path.join(out, page + ".html")
with open(html_path, encoding="utf-8") as f:
    html = f.read()
html = html.replace("@WASM_BYTES@", str(sizes[".wasm"])).replace("@DATA_BYTES@", str(sizes[".data"]))
with open(html_path, "w", encoding="utf-8") as f:
    f.write(html)

# What the service worker keeps: every file of the page, under this build's version.
files = []
for folder, _, names in os.walk(out):
    for n in sorted(names):
        rel = os.path.relpath(os.path.join(folder, n), out).replace(os.sep, "/")
        if rel != "sw.js" and not rel.endswith((".gz", ".br")):
            files.append(rel)
files.sort()
digest = hashlib.sha256()
for rel in files:
    with open(os.path.join(out, rel), "rb") as f:
        digest.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())
version = digest.hexdigest()[:16]
with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
    sw = f.read()
sw = sw.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./" + f for f in files]))
with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
    f.write(sw)

brotli = shutil.which("brotli")
if not brotli:
    sys.exit("finish: needs the brotli program (Debian: brotli)")
for rel in files + ["sw.js"]:
    if rel.endswith(".png"):
        continue  # already compressed
    p = os.path.join(out, rel)
    with open(p, "rb") as src, open(p + ".gz", "wb") as raw, \
            gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9, mtime=0) as dst:
        shutil.copyfileobj(src, dst)
    subprocess.run([brotli, "-q", "11", "-f", "-o", p + ".br", p], check=True)
print(f"web: page version {version}, {len(files)} files")
