#!/usr/bin/python3
"""Builds the manual, Corvale.pdf, from docs/manual/manual.md.

Usage: build_manual.py --version X.Y.Z --out PDF [--date-file FILE] [--node NODE]
                       [--chromium PATH]

The Markdown text becomes one HTML page (title page, table of contents,
numbered chapters and sections, figures from docs/manual/images), which
headless Chromium prints to PDF with page numbers and a document outline
(tools/print_pdf.mjs). The table of contents names the page of every
section: a first printing tells where each heading falls (pdftotext), and
the second printing carries those numbers. The page count does not change
between the two, because the numbers take the place of placeholders of the
same width.

Chromium dates the PDF by the clock; the PDF carries instead the date in
FILE (the commit's, tools/source_date.py), so that the same sources print
the same bytes. For the same reason the structure elements' IDs, which
Chromium takes from the page's node numbers (and those depend on what the
browser happened to make before), are numbered again in order.

Runs on Debian's python3 with python3-markdown, and needs pdftotext
(poppler-utils), node and chromium.
"""
import argparse
import html
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

import markdown

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "docs", "manual")


def numbered_headings(body):
    """Numbers the h2 (chapters) and h3 (sections) of the HTML body.

    Returns the new body and the headings as (level, number, title, id).
    Every chapter and section must carry an explicit id ({#id} in the text),
    which is what the links between sections name.
    """
    headings = []
    chapter = 0
    section = 0

    def number(match):
        nonlocal chapter, section
        level, attrs, title = int(match.group(1)), match.group(2), match.group(3)
        found = re.search(r'id="([^"]+)"', attrs)
        if not found:
            sys.exit(f"build_manual: heading without an id: {title}")
        if level == 2:
            chapter += 1
            section = 0
            num = f"{chapter}"
        else:
            section += 1
            num = f"{chapter}.{section}"
        headings.append((level, num, html.unescape(re.sub(r"<[^>]+>", "", title)), found.group(1)))
        return (f'<h{level}{attrs}><span class="number">{num}</span> {title}</h{level}>')

    body = re.sub(r"<h([23])([^>]*)>(.*?)</h\1>", number, body)
    return body, headings


def figures(body):
    """A paragraph holding one image becomes a figure captioned with its alt text.

    Images are named by their full file address, so that the page prints from
    any folder while its links between sections stay within the page.
    """
    def figure(m):
        path = os.path.join(SOURCE, m.group(2))
        if not os.path.isfile(path):
            sys.exit(f"build_manual: no picture {path}")
        # The frame is a box of its own around the picture, so that the
        # scaled picture never covers a side of it.
        return (f'<figure><span class="frame"><img alt="{m.group(1)}" '
                f'src="{pathlib.Path(path).as_uri()}"></span>'
                f'<figcaption>{m.group(1)}</figcaption></figure>')

    body = re.sub(r'<p><img alt="([^"]*)" src="([^"]+)"\s*/?></p>', figure, body)
    if "<img" in body.replace('<figure><span class="frame"><img', ""):
        sys.exit("build_manual: a picture must stand in a paragraph of its own")
    return body


def table_of_contents(headings, pages):
    rows = []
    for level, num, title, anchor in headings:
        page = pages.get(anchor, "00")
        rows.append(f'<li class="toc{level}"><a href="#{anchor}"><span class="number">{num}</span>'
                    f'<span class="title">{html.escape(title)}</span>'
                    f'<span class="page">{page}</span></a></li>')
    return '<nav id="contents"><h1>Contents</h1><ol>' + "".join(rows) + "</ol></nav>"


def page_html(body, headings, pages, version):
    with open(os.path.join(SOURCE, "manual.css"), encoding="utf-8") as f:
        css = f.read()
    title = (f'<section id="title-page"><div class="product">Corvale</div>'
             f'<div class="tagline">Drop-down menu with built-in filter.</div>'
             f'<div class="release">Manual for release {html.escape(version)}</div></section>')
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            f"<title>Corvale {html.escape(version)} manual</title><style>{css}</style></head>"
            f"<body>{title}{table_of_contents(headings, pages)}<main>{body}</main></body></html>\n")


def print_pdf(args, html_path, pdf_path):
    script = os.path.join(ROOT, "tools", "print_pdf.mjs")
    subprocess.run([args.node, script, html_path, pdf_path, args.chromium], check=True, cwd=ROOT)


def heading_pages(pdf_path, headings):
    """The page on which each heading stands, from the printed text."""
    text = subprocess.run(["pdftotext", "-layout", pdf_path, "-"], check=True,
                          capture_output=True, text=True).stdout
    pages = text.split("\f")
    found = {}
    start = 0
    for level, num, title, anchor in headings:
        wanted = re.sub(r"\s+", " ", f"{num} {title}")
        for index in range(start, len(pages)):
            lines = [re.sub(r"\s+", " ", line.strip()) for line in pages[index].splitlines()]
            # The table of contents names every heading too, but with its page
            # number after it; a heading stands alone on its line.
            if wanted in lines:
                found[anchor] = str(index + 1)
                start = index
                break
        else:
            sys.exit(f"build_manual: heading {wanted!r} not found in the printed manual")
    return found


# The IDs of tagged structure elements (table headers, which the cells name).
STRUCTURE_ID = re.compile(rb"\(node(\d{8})\)")


def number_structure_ids(data):
    """Numbers the structure elements' IDs 1, 2, ... in order of first
    appearance, at the same width, so that no offset in the file moves."""
    numbers = {}

    def renumber(match):
        number = numbers.setdefault(match.group(1), len(numbers) + 1)
        return b"(node%08d)" % number

    return STRUCTURE_ID.sub(renumber, data)


# Chromium's dates of the document, D:YYYYMMDDHHmmSS and the zone.
PDF_DATE = re.compile(rb"/(CreationDate|ModDate) \(D:\d{14}[-+Z][^)]*\)")


def with_date(data, epoch):
    """Puts the date in place of Chromium's clock in both of the document's
    dates, at the same length, so that no offset in the file moves."""
    stamp = time.strftime("%Y%m%d%H%M%S", time.gmtime(epoch)).encode() + b"+00'00'"

    def replace(match):
        new = b"/" + match.group(1) + b" (D:" + stamp + b")"
        if len(new) != len(match.group(0)):
            sys.exit(f"build_manual: unexpected date in the PDF: {match.group(0)!r}")
        return new

    data, count = PDF_DATE.subn(replace, data)
    if count != 2:
        sys.exit(f"build_manual: the PDF has {count} dates, not its creation and change dates")
    return data


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--date-file", help="a file holding the date, in seconds since 1970")
    parser.add_argument("--node", default="node")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    args = parser.parse_args()

    with open(os.path.join(SOURCE, "manual.md"), encoding="utf-8") as f:
        text = f.read().replace("@VERSION@", args.version)
    body = markdown.markdown(text, extensions=["extra", "sane_lists"])
    body, headings = numbered_headings(figures(body))

    with tempfile.TemporaryDirectory(prefix="corvale-manual-") as scratch:
        html_path = os.path.join(scratch, "manual.html")
        first_pdf = os.path.join(scratch, "first.pdf")
        with open(html_path, "w", encoding="utf-8") as f:
            f.write(page_html(body, headings, {}, args.version))
        print_pdf(args, html_path, first_pdf)
        pages = heading_pages(first_pdf, headings)
        with open(html_path, "w", encoding="utf-8") as f:
            f.write(page_html(body, headings, pages, args.version))
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        print_pdf(args, html_path, args.out + ".tmp")
    # The numbers must still be right in the second printing.
    if heading_pages(args.out + ".tmp", headings) != pages:
        os.remove(args.out + ".tmp")
        sys.exit("build_manual: the pages moved between the two printings")
    with open(args.out + ".tmp", "rb") as f:
        data = number_structure_ids(f.read())
    if args.date_file:
        with open(args.date_file, encoding="ascii") as f:
            data = with_date(data, int(f.read().strip()))
    with open(args.out + ".tmp", "wb") as f:
        f.write(data)
    os.replace(args.out + ".tmp", args.out)


if __name__ == "__main__":
    main()
