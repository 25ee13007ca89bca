"""Reads the resources of a Windows program file: its manifest, its version resource and its
icon groups, as the system's loader and the shell find them."""
import struct

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:2] != b"MZ":
            raise ValueError(f"{path}: not a program file")
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE header")
        sections, optional_size = struct.unpack_from("<H12xH", self.data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.resource_rva = struct.unpack_from("<I", self.data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for k in range(sections):
            virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<8xIIII", self.data, table + 40 * k)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"address {rva:#x} lies in no section")

    def _entries(self, directory):
        """(id or name, is_directory, offset) of one resource directory's entries."""
        base = self.offset(self.resource_rva)
        named, numbered = struct.unpack_from("<12xHH", self.data, base + directory)
        out = []
        for k in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * k)
            if name & 0x80000000:
                at = base + (name & 0x7FFFFFFF)
                length = struct.unpack_from("<H", self.data, at)[0]
                name = self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            out.append((name, bool(target & 0x80000000), target & 0x7FFFFFFF))
        return out

    def resources(self, kind):
        """{id: bytes} of every resource of one type (the first language of each)."""
        if not self.resource_rva:
            return {}
        base = self.offset(self.resource_rva)
        found = {}
        for type_id, _, type_dir in self._entries(0):
            if type_id != kind:
                continue
            for name, _, name_dir in self._entries(type_dir):
                _, _, leaf = self._entries(name_dir)[0]
                rva, size = struct.unpack_from("<II", self.data, base + leaf)
                found[name] = self.data[self.offset(rva):self.offset(rva) + size]
        return found

    def resource_languages(self, kind, resource_id):
        """{language: bytes} of one resource in each language the file holds it in."""
        base = self.offset(self.resource_rva)
        for type_id, _, type_dir in self._entries(0):
            if type_id != kind:
                continue
            for name, _, name_dir in self._entries(type_dir):
                if name != resource_id:
                    continue
                found = {}
                for language, _, leaf in self._entries(name_dir):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    found[language] = self.data[self.offset(rva):self.offset(rva) + size]
                return found
        return {}


def _node(block, at):
    """(key, value, text type, first child, end) of one node of a version resource."""
    length, value_length, text_type = struct.unpack_from("<HHH", block, at)
    end_key = at + 6
    while block[end_key:end_key + 2] != b"\0\0":
        end_key += 2
    key = block[at + 6:end_key].decode("utf-16-le")
    value_at = (end_key + 2 + 3) & ~3
    value_size = value_length * 2 if text_type == 1 else value_length
    children_at = (value_at + value_size + 3) & ~3
    return key, block[value_at:value_at + value_size], text_type, children_at, at + length


def _children(block, start, end):
    at = start
    while at < end:
        item = _node(block, at)
        yield item
        at = (item[4] + 3) & ~3


def _root(block):
    key, fixed, _, first, end = _node(block, 0)
    if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed, 0)[0] != 0xFEEF04BD:
        raise ValueError("not a version resource")
    return fixed, first, end


def version_info(block):
    """(file version tuple, {language block: {name: text}}) of an RT_VERSION resource."""
    fixed, first, end = _root(block)
    ms, ls = struct.unpack_from("<II", fixed, 8)
    version = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    tables = {}
    for key, _, _, inner, inner_end in _children(block, first, end):
        if key != "StringFileInfo":
            continue
        for language, _, _, strings_at, strings_end in _children(block, inner, inner_end):
            tables[language] = {name: value.decode("utf-16-le").rstrip("\0")
                                for name, value, _, _, _ in _children(block, strings_at, strings_end)}
    return version, tables


def translations(block):
    """The (language, code page) pairs of the resource's Translation value, in their order."""
    _, first, end = _root(block)
    for key, _, _, inner, inner_end in _children(block, first, end):
        if key != "VarFileInfo":
            continue
        for name, value, _, _, _ in _children(block, inner, inner_end):
            if name == "Translation":
                return [struct.unpack_from("<HH", value, k) for k in range(0, len(value) - 3, 4)]
    return []


def icon_images(pe, group):
    """{(width, height): image bytes} of one icon group; 0 in the directory means 256."""
    directory = pe.resources(RT_GROUP_ICON)[group]
    images = pe.resources(RT_ICON)
    count = struct.unpack_from("<H", directory, 4)[0]
    found = {}
    for k in range(count):
        width, height, _, _, _, _, _, icon_id = struct.unpack_from("<BBBBHHIH", directory, 6 + 14 * k)
        found[(width or 256, height or 256)] = images[icon_id]
    return found


def first_icon_group(pe):
    """The number of the icon group the shell shows for the file: the first in resource order."""
    groups = pe.resources(RT_GROUP_ICON)
    numbered = sorted(k for k in groups if isinstance(k, int))
    named = sorted(k for k in groups if isinstance(k, str))
    return (named + numbered)[0] if groups else None
