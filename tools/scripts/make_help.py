#!/usr/bin/env python3
"""Turns the help source (docs/help.md, a small Markdown subset) into quilvesp.html: one
self-contained page, its pictures embedded, no script and nothing fetched from the network.
Usage: make_help.py SOURCE.md OUTPUT.html
       make_help.py --update-readme README.md   (writes the README's shared paragraphs anew)

The subset: headings (#, ##, ###, each with an optional {#id lang=xx}; a level-1 heading opens a
section in its language), paragraphs, "- " lists, numbered lists, fenced code blocks, tables,
pictures on a line of their own (![text](file.png)), and inline `code`, **bold** and
[links](#anchor). A line "<!-- shared: FILE -->" stands for the paragraphs of that file (beside
the source): the statements the README makes too, where it holds the same file between
"<!-- shared: PATH -->" and "<!-- /shared -->" lines, so that both say the same."""
import base64
import html
import os
import re
import sys

STYLE = """
body { font-family: Tahoma, Verdana, "DejaVu Sans", sans-serif; max-width: 52em; margin: 1em auto;
       padding: 0 1em; color: #222; background: #fffdf6; line-height: 1.45; }
h1 { color: #7a1010; border-bottom: 2px solid #d8c8a0; padding-bottom: .2em; }
h2 { color: #7a1010; margin-top: 1.6em; }
code, pre { font-family: Consolas, "DejaVu Sans Mono", monospace; background: #f3eedf; }
code { padding: 0 .2em; }
td code { white-space: nowrap; }
pre { padding: .6em; overflow-x: auto; border: 1px solid #e0d6bc; }
table { border-collapse: collapse; margin: .6em 0; }
th, td { border: 1px solid #d8c8a0; padding: .25em .5em; text-align: left; vertical-align: top; }
th { background: #f3eedf; }
img { display: block; margin: .8em 0; border: 1px solid #d8c8a0; max-width: 100%; }
nav { background: #f3eedf; padding: .4em 1em; border: 1px solid #e0d6bc; }
nav ul { margin: .2em 0; }
section { margin-bottom: 3em; }
"""

SHARED = re.compile(r"<!-- shared: (\S+) -->")
SHARED_END = "<!-- /shared -->"

PICTURE_TYPES = {".png": "image/png", ".bmp": "image/bmp", ".jpg": "image/jpeg", ".gif": "image/gif"}


class HelpError(Exception):
    pass


def inline(text):
    """Inline markup of one run of text: code spans first, so nothing inside them is read."""
    out = []
    for k, part in enumerate(re.split(r"`([^`]*)`", text)):
        if k % 2:
            out.append("<code>" + html.escape(part) + "</code>")
            continue
        part = html.escape(part, quote=False)
        part = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", part)
        part = re.sub(r"\[([^\]]+)\]\((#[\w-]+)\)", r'<a href="\2">\1</a>', part)
        out.append(part)
    return "".join(out)


def picture(alt, path, base):
    file = os.path.join(base, path)
    kind = PICTURE_TYPES.get(os.path.splitext(path)[1].lower())
    if kind is None:
        raise HelpError(f"{path}: not a picture type the page can embed")
    try:
        with open(file, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
    except OSError as error:
        raise HelpError(f"{path}: {error.strerror}") from error
    return f'<img src="data:{kind};base64,{data}" alt="{html.escape(alt)}">'


def heading(line):
    """(level, text, id, language) of a heading line."""
    match = re.match(r"(#{1,3}) (.*?)(?: \{([^}]*)\})?$", line)
    level, text, attributes = len(match.group(1)), match.group(2), match.group(3) or ""
    ident = re.search(r"#([\w-]+)", attributes)
    language = re.search(r"lang=(\w+)", attributes)
    return level, text, ident.group(1) if ident else None, language.group(1) if language else None


def table(rows):
    cells = [[c.strip() for c in row.strip().strip("|").split("|")] for row in rows]
    if len(cells) < 2 or not all(re.fullmatch(r":?-+:?", c) for c in cells[1]):
        raise HelpError(f"a table needs a header and a separator row: {rows[0]}")
    head = "".join(f"<th>{inline(c)}</th>" for c in cells[0])
    body = "".join("<tr>" + "".join(f"<td>{inline(c)}</td>" for c in row) + "</tr>" for row in cells[2:])
    return f"<table><thead><tr>{head}</tr></thead><tbody>{body}</tbody></table>"


def convert(source, base):
    """The page's body: sections, each with its contents list, and the blocks inside them."""
    lines = source.splitlines()
    sections = []  # [language, id, title, [(id, text) of its level-2 headings], [html blocks]]
    blocks = None
    k = 0

    def take(predicate):
        nonlocal k
        taken = []
        while k < len(lines) and predicate(lines[k]):
            taken.append(lines[k])
            k += 1
        return taken

    while k < len(lines):
        line = lines[k]
        if not line.strip():
            k += 1
        elif line.startswith("#"):
            level, text, ident, language = heading(line)
            k += 1
            if level == 1:
                sections.append([language or "ru", ident, text, [], []])
                blocks = sections[-1][4]
                continue
            if blocks is None:
                raise HelpError(f"a heading before the first section: {line}")
            ident = ident or f"s{sum(len(s[4]) for s in sections)}"
            if level == 2:
                sections[-1][3].append((ident, text))
            blocks.append(f'<h{level} id="{ident}">{inline(text)}</h{level}>')
        elif blocks is None:
            raise HelpError(f"text before the first section: {line}")
        elif line.startswith("```"):
            k += 1
            code = take(lambda s: not s.startswith("```"))
            if k == len(lines):
                raise HelpError("a code block is not closed")
            k += 1
            blocks.append("<pre>" + html.escape("\n".join(code)) + "</pre>")
        elif line.startswith("|"):
            blocks.append(table(take(lambda s: s.startswith("|"))))
        elif re.fullmatch(r"!\[([^\]]*)\]\(([^)]+)\)", line.strip()):
            alt, path = re.fullmatch(r"!\[([^\]]*)\]\(([^)]+)\)", line.strip()).groups()
            blocks.append(picture(alt, path, base))
            k += 1
        elif re.match(r"(- |\d+\. )", line):
            numbered = not line.startswith("- ")
            marker = r"\d+\. " if numbered else r"- "
            items = []
            start = int(re.match(r"\d+", line).group(0)) if numbered else 1
            while k < len(lines) and (re.match(marker, lines[k]) or lines[k].startswith("  ")):
                if re.match(marker, lines[k]):
                    items.append(re.sub("^" + marker, "", lines[k]))
                else:
                    items[-1] += " " + lines[k].strip()
                k += 1
            opening = f'<ol start="{start}">' if numbered else "<ul>"
            closing = "</ol>" if numbered else "</ul>"
            blocks.append(opening + "".join(f"<li>{inline(i)}</li>" for i in items) + closing)
        else:
            text = take(lambda s: s.strip() and not re.match(r"(#|```|\||- |\d+\. |!\[)", s))
            blocks.append("<p>" + inline(" ".join(t.strip() for t in text)) + "</p>")

    out = []
    for language, ident, title, contents, body in sections:
        anchor = f' id="{ident}"' if ident else ""
        nav = "".join(f'<li><a href="#{i}">{inline(t)}</a></li>' for i, t in contents)
        out.append(f'<section lang="{language}"{anchor}><h1>{inline(title)}</h1>'
                   f"<nav><ul>{nav}</ul></nav>\n" + "\n".join(body) + "</section>")
    return sections[0][2] if sections else "", "\n".join(out)


def shared_text(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().rstrip("\n")
    except OSError as error:
        raise HelpError(f"{path}: {error.strerror}") from error


def expand_shared(source, base):
    """The source with each shared-paragraph line replaced by its file."""
    lines = []
    for line in source.splitlines():
        match = SHARED.fullmatch(line.strip())
        lines.extend(shared_text(os.path.join(base, match.group(1))).splitlines() if match else [line])
    return "\n".join(lines) + "\n"


def readme_blocks(text):
    """[(path, content)] of the README's shared blocks, in order."""
    blocks, lines, k = [], text.splitlines(), 0
    while k < len(lines):
        match = SHARED.fullmatch(lines[k].strip())
        k += 1
        if not match:
            continue
        start = k
        while k < len(lines) and lines[k].strip() != SHARED_END:
            k += 1
        if k == len(lines):
            raise HelpError(f"the shared block of {match.group(1)} is not closed")
        blocks.append((match.group(1), "\n".join(lines[start:k])))
    return blocks


def update_readme(text, base):
    """The README with every shared block holding its file's text again."""
    out, lines, k = [], text.splitlines(), 0
    while k < len(lines):
        out.append(lines[k])
        match = SHARED.fullmatch(lines[k].strip())
        k += 1
        if not match:
            continue
        while k < len(lines) and lines[k].strip() != SHARED_END:
            k += 1
        if k == len(lines):
            raise HelpError(f"the shared block of {match.group(1)} is not closed")
        out.extend(shared_text(os.path.join(base, match.group(1))).splitlines())
    return "\n".join(out) + "\n"


def make_page(source, base):
    title, body = convert(expand_shared(source, base), base)
    return ("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n{body}\n</body>\n</html>\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[0])
    if sys.argv[1] == "--update-readme":
        readme = sys.argv[2]
        with open(readme, encoding="utf-8") as f:
            text = f.read()
        try:
            text = update_readme(text, os.path.dirname(os.path.abspath(readme)))
        except HelpError as error:
            sys.exit(f"{readme}: {error}")
        with open(readme, "w", encoding="utf-8") as f:
            f.write(text)
        return
    source, output = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    try:
        page = make_page(text, os.path.dirname(os.path.abspath(source)))
    except HelpError as error:
        sys.exit(f"{source}: {error}")
    with open(output + ".tmp", "w", encoding="utf-8", newline="\r\n") as f:
        f.write(page)
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main()
