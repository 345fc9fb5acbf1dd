#!/usr/bin/python3
"""Checks the printed manual, Corvale.pdf.

Usage: check_manual.py Corvale.pdf docs/manual/manual.md VERSION

- The title page names the release.
- Every chapter and section of the text stands in the PDF, numbered, in
  order, and the chapters a designer needs are among them.
- The table of contents gives each heading the page it stands on, and the
  foot of every page carries its number.
- Every picture of the text is in the PDF, on the page of its caption.
- Every link between sections leads to a destination on the page of the
  heading it names; the PDF has an outline.
"""
import re
import subprocess
import sys

# Chapters a site designer needs, by their ids in the text.
REQUIRED = [
    "installing", "placing", "properties-sheet", "general-page", "menu-item-dialog",
    "select-page", "site-pages", "style-page", "colour-picker", "icon-list", "published-page",
    "published-files", "project-data", "troubleshooting", "corvale-host",
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def pdf_pages(pdf):
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True, capture_output=True,
                          text=True).stdout
    pages = text.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return [[re.sub(r"\s+", " ", line.strip()) for line in page.splitlines()] for page in pages]


def headings_of(markdown):
    """(level, number, title, id) of the chapters (##) and sections (###)."""
    found = []
    chapter = section = 0
    in_code = False
    for line in markdown.splitlines():
        if line.startswith("```"):
            in_code = not in_code
        m = None if in_code else re.match(r"^(##|###) (.+?) \{#([\w-]+)\}\s*$", line)
        if not m:
            continue
        if m.group(1) == "##":
            chapter, section = chapter + 1, 0
            num = str(chapter)
        else:
            section += 1
            num = f"{chapter}.{section}"
        title = re.sub(r"[`*]", "", m.group(2))
        found.append((len(m.group(1)), num, title, m.group(3)))
    return found


def page_order(raw):
    """The page objects' numbers in page order, from the PDF's page tree."""
    objects = {m.group(1): m.group(2) for m in
               re.finditer(rb"(?m)^(\d+) 0 obj\s*(<<.*?>>)\s*(?:endobj|stream)", raw, re.S)}
    catalog = next((body for body in objects.values() if b"/Type /Catalog" in body), b"")
    root = re.search(rb"/Pages (\d+) 0 R", catalog)
    order = []

    def walk(number):
        body = objects.get(number, b"")
        kids = re.search(rb"/Kids \[([^\]]*)\]", body)
        if kids:
            for kid in re.findall(rb"(\d+) 0 R", kids.group(1)):
                walk(kid)
        elif b"/Type /Page" in body:
            order.append(number)

    if root:
        walk(root.group(1))
    return order


def find_line(pages, wanted, start=0):
    for index in range(start, len(pages)):
        if wanted in pages[index]:
            return index
    return None


def main():
    pdf, markdown_path, version = sys.argv[1:4]
    with open(markdown_path, encoding="utf-8") as f:
        markdown = f.read()
    pages = pdf_pages(pdf)
    check(len(pages) >= 10, f"only {len(pages)} pages")

    check("Corvale" in pages[0] and f"Manual for release {version}" in pages[0],
          f"the title page does not name release {version}: {pages[0]}")

    headings = headings_of(markdown)
    ids = [h[3] for h in headings]
    for required in REQUIRED:
        check(required in ids, f"no chapter or section with the id {required}")

    # Headings in order, each on its own line; the contents list each one
    # with the page it stands on.
    contents = find_line(pages, "Contents")
    check(contents == 1, "the contents do not follow the title page")
    toc_text = " ".join(" ".join(p) for p in pages[1:3])
    heading_page = {}
    at = 2
    for level, num, title, anchor in headings:
        wanted = f"{num} {title}"
        page = find_line(pages, wanted, at)
        check(page is not None, f"heading {wanted!r} missing or out of order")
        if page is None:
            continue
        at = page
        heading_page[anchor] = page
        entry = re.search(re.escape(num) + r" " + re.escape(title) + r" (\d+)", toc_text)
        check(entry is not None, f"the contents lack {wanted!r}")
        if entry:
            check(int(entry.group(1)) == page + 1,
                  f"the contents put {wanted!r} on page {entry.group(1)}, it is on {page + 1}")

    # Page numbers at the foot of every page.
    for index, lines in enumerate(pages):
        last = [line for line in lines if line][-1:]
        check(last == [str(index + 1)], f"page {index + 1} ends with {last}, not its number")

    # Pictures: each one of the text, on the page of its caption.
    pictures = re.findall(r"^!\[([^\]]+)\]\(([^)]+)\)", markdown, re.M)
    check(len(pictures) >= 4, f"only {len(pictures)} pictures in the text")
    listing = subprocess.run(["pdfimages", "-list", pdf], check=True, capture_output=True,
                             text=True).stdout.splitlines()[2:]
    image_pages = [int(row.split()[0]) for row in listing if row.split()[2] == "image"]
    check(len(image_pages) == len(pictures),
          f"{len(image_pages)} images in the PDF for {len(pictures)} pictures of the text")
    for caption, _ in pictures:
        page = find_line(pages, re.sub(r"\s+", " ", caption))
        check(page is not None and page + 1 in image_pages,
              f"no image on the page of the caption {caption!r}")

    # Links between sections: named destinations on the headings' pages.
    with open(pdf, "rb") as f:
        raw = f.read()
    check(b"/Outlines" in raw, "the PDF has no outline")
    page_objects = page_order(raw)
    check(len(page_objects) == len(pages), f"{len(page_objects)} pages in the page tree")
    destinations = {}
    for name, obj in re.findall(rb"/([\w-]+) \[(\d+) 0 R /XYZ", raw):
        destinations[name.decode()] = page_objects.index(obj) if obj in page_objects else None
    links = re.findall(r"\]\(#([\w-]+)\)", markdown)
    check(len(links) >= 10, f"only {len(links)} links between sections in the text")
    link_targets = set(name.decode() for name in re.findall(rb"/Subtype /Link[^>]*?/Dest /([\w-]+)", raw))
    for target in set(links) | set(ids):
        check(target in ids, f"a link names #{target}, which no heading has")
        check(target in destinations, f"no destination {target} in the PDF")
        check(target in link_targets, f"no link in the PDF leads to {target}")
        if target in destinations and target in heading_page:
            check(destinations[target] == heading_page[target],
                  f"the destination {target} is on page {destinations[target]}, "
                  f"its heading on {heading_page[target]}")

    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print(f"{len(pages)} pages, {len(headings)} headings, {len(pictures)} pictures, "
          f"{len(link_targets)} link destinations: as expected")


if __name__ == "__main__":
    main()
