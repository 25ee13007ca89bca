"""The help page generator: the markup it reads, the errors it refuses, and the real help page
being one self-contained page (no script, nothing fetched, every link inside the page)."""
import os
import re
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "scripts"))
import make_help  # noqa: E402

# The smallest PNG: one transparent pixel.
PIXEL = bytes.fromhex("89504e470d0a1a0a0000000d4948445200000001000000010806000000"
                      "1f15c4890000000d4944415478da63fcffff3f0005fe02fea73581e40000000049454e44ae426082")


class MarkupTests(unittest.TestCase):
    def page(self, source, files=None):
        with tempfile.TemporaryDirectory() as base:
            for name, data in (files or {}).items():
                with open(os.path.join(base, name), "wb") as f:
                    f.write(data)
            return make_help.make_page(source, base)

    def test_blocks_and_inline_markup(self):
        page = self.page("# Справка {#ru lang=ru}\n\n## Окно {#ru-window}\n\n"
                         "Текст с `<link=x>a</link>` и **жирным** и [ссылкой](#ru-window).\n\n"
                         "| A | B |\n|---|---|\n| `1<2` | b |\n\n"
                         "4. четвёртый\n   продолжение\n5. пятый\n\n"
                         "```\n<b>&amp;\n```\n\n![Окно](p.png)\n\n# Help {#en lang=en}\n\n- one\n- two\n",
                         {"p.png": PIXEL})
        self.assertIn("<code>&lt;link=x&gt;a&lt;/link&gt;</code>", page)
        self.assertIn("<strong>жирным</strong>", page)
        self.assertIn('<a href="#ru-window">ссылкой</a>', page)
        self.assertIn("<td><code>1&lt;2</code></td>", page)
        self.assertIn('<ol start="4"><li>четвёртый продолжение</li><li>пятый</li></ol>', page)
        self.assertIn("<pre>&lt;b&gt;&amp;amp;</pre>", page)
        self.assertRegex(page, r'<img src="data:image/png;base64,[A-Za-z0-9+/=]+" alt="Окно">')
        self.assertIn('<li><a href="#ru-window">Окно</a></li>', page)  # the section's contents
        self.assertLess(page.index('<section lang="ru" id="ru">'), page.index('<section lang="en" id="en">'))
        self.assertIn("<ul><li>one</li><li>two</li></ul>", page)

    def test_shared_paragraphs(self):
        with tempfile.TemporaryDirectory() as base:
            with open(os.path.join(base, "p.md"), "w", encoding="utf-8") as f:
                f.write("Shared `a` text\nover two lines.\n")
            page = make_help.make_page("# H {#en lang=en}\n\n<!-- shared: p.md -->\n\nAfter.\n", base)
            self.assertIn("<p>Shared <code>a</code> text over two lines.</p>\n<p>After.</p>", page)
            readme = "A\n<!-- shared: p.md -->\nold\n<!-- /shared -->\nB\n"
            self.assertEqual(make_help.readme_blocks(readme), [("p.md", "old")])
            self.assertEqual(make_help.update_readme(readme, base),
                             "A\n<!-- shared: p.md -->\nShared `a` text\nover two lines.\n<!-- /shared -->\nB\n")
            with self.assertRaises(make_help.HelpError):
                make_help.readme_blocks("<!-- shared: p.md -->\nnot closed\n")
            with self.assertRaises(make_help.HelpError):
                make_help.make_page("# H\n\n<!-- shared: missing.md -->\n", base)

    def test_sources_it_refuses(self):
        cases = [("a missing picture", "# H\n\n![x](missing.png)\n"),
                 ("a picture it cannot embed", "# H\n\n![x](p.svg)\n"),
                 ("an open code block", "# H\n\n```\ncode\n"),
                 ("a table without its separator", "# H\n\n| a | b |\n| c | d |\n"),
                 ("text before the first section", "text\n\n# H\n")]
        for what, source in cases:
            with self.subTest(what):
                with self.assertRaises(make_help.HelpError):
                    self.page(source)


class RealHelpTests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        docs = os.path.join(ROOT, "docs")
        with open(os.path.join(docs, "help.md"), encoding="utf-8") as f:
            cls.page = make_help.make_page(f.read(), docs)

    def test_is_one_self_contained_page(self):
        self.assertNotRegex(self.page, r"(?i)<script|<link\b|<iframe|<object|@import|url\(")
        self.assertTrue(all(src.startswith("data:") for src in re.findall(r'src="([^"]*)"', self.page)))
        ids = set(re.findall(r'id="([^"]+)"', self.page))
        for href in re.findall(r'href="([^"]*)"', self.page):
            self.assertTrue(href.startswith("#") and href[1:] in ids, href)

    def test_russian_first_then_english_each_with_every_screenshot(self):
        english = self.page.index('<section lang="en"')
        self.assertLess(self.page.index('lang="ru"'), english)
        pictures = sorted(os.listdir(os.path.join(ROOT, "docs", "screenshots")))
        self.assertTrue(pictures)
        for name, half in (("Russian", self.page[:english]), ("English", self.page[english:])):
            self.assertEqual(half.count('<img src="data:image/png;base64,'), len(pictures), name)

    def test_both_halves_have_a_troubleshooting_section(self):
        for language in ("ru", "en"):
            section = self.page.index(f'id="{language}-troubleshooting"')
            self.assertIn(f'<a href="#{language}-troubleshooting">', self.page, "listed in the contents")
            text = self.page[section:self.page.find("<h2", section + 1)]
            for needed in ("qvtool skin", "reg export", "quilvesp.ini", "/daily"):
                self.assertIn(needed, text, f"{language}: {needed}")

    def test_says_what_the_readme_says_about_encodings_and_pictures(self):
        """Both take these statements from docs/shared: the README holds each English file
        between its markers, the help includes both languages' files in its halves."""
        shared = os.path.join(ROOT, "docs", "shared")
        names = sorted(os.listdir(shared))
        self.assertTrue(names)
        with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
            readme = dict(make_help.readme_blocks(f.read()))
        with open(os.path.join(ROOT, "docs", "help.md"), encoding="utf-8") as f:
            help_source = f.read()
        for name in names:
            text = make_help.shared_text(os.path.join(shared, name))
            if name.endswith(".en.md"):
                self.assertEqual(readme.get(f"docs/shared/{name}"), text,
                                 f"README.md's block of {name}: tools/scripts/make_help.py --update-readme README.md")
            self.assertIn(f"<!-- shared: shared/{name} -->", help_source, name)
            half = self.page[self.page.index('<section lang="en"'):] if ".en." in name else self.page
            self.assertIn(make_help.inline(" ".join(text.split())), half, name)
        # What the help said before the program read UTF-8, any line ends and RLE pictures.
        for outdated in ("одна строка", "read as one line", "несжатые BMP", "uncompressed BMP files of",
                         "Windows-1251 или ASCII", "Windows-1251 or ASCII"):
            self.assertNotIn(outdated, self.page)


if __name__ == "__main__":
    unittest.main()
