#!/usr/bin/env python3
"""The Windows programs carry what the shell and the loader read from the file: the manifest
(themed controls, no elevation, the supported Windows versions; per-monitor DPI awareness v2 with
the older fallbacks for the program, none for the console tool), the version
resource with the build's version in Russian and English, and the program's icon.
Usage: check_resources.py WIN32_BUILD_DIR"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe_resources as pe  # noqa: E402

SUPPORTED_OS = {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
PROGRAM_ICON = 103


def built_version(build_dir):
    """The four parts of the version the build wrote into its header."""
    with open(os.path.join(build_dir, "generated", "ProgramVersion.h")) as f:
        text = f.read()
    return tuple(int(re.search(rf"#define QV_VERSION_{part} (\d+)", text).group(1))
                 for part in ("MAJOR", "MINOR", "PATCH", "BUILD"))


def manifest_problems(xml_bytes, themed, dpi_aware):
    problems = []
    root = ElementTree.fromstring(xml_bytes)
    elements = list(root.iter())
    level = [e.get("level") for e in elements if e.tag.endswith("}requestedExecutionLevel")]
    if level != ["asInvoker"]:
        problems.append(f"execution level {level}, not asInvoker")
    ids = {e.get("Id") for e in elements if e.tag.endswith("}supportedOS")}
    if ids != SUPPORTED_OS:
        problems.append(f"supported systems {sorted(ids)}")
    controls = [e.get("version") for e in elements
                if e.tag.endswith("}assemblyIdentity") and e.get("name") == "Microsoft.Windows.Common-Controls"]
    if themed and controls != ["6.0.0.0"]:
        problems.append(f"common controls {controls}, not 6.0.0.0")
    aware = {e.tag.split("}")[-1]: (e.text or "").strip() for e in elements
             if e.tag.endswith("}dpiAware") or e.tag.endswith("}dpiAwareness")}
    wanted = {"dpiAware": "true/pm", "dpiAwareness": "PerMonitorV2, PerMonitor"} if dpi_aware else {}
    if aware != wanted:
        problems.append(f"DPI awareness {aware}, not {wanted}")
    return problems


def version_problems(block, expected, file_name):
    problems = []
    version, tables = pe.version_info(block)
    if version != expected:
        problems.append(f"file version {version}, the build's is {expected}")
    text = ".".join(map(str, expected))
    for language, cyrillic in (("041904E3", True), ("040904E4", False)):
        strings = tables.get(language)
        if strings is None:
            problems.append(f"no {language} block")
            continue
        if strings.get("ProductName") != "QUILLET! vespera":
            problems.append(f"{language}: product name {strings.get('ProductName')!r}")
        if strings.get("FileVersion") != text or strings.get("ProductVersion") != text:
            problems.append(f"{language}: version {strings.get('FileVersion')!r}")
        if strings.get("OriginalFilename") != file_name:
            problems.append(f"{language}: file name {strings.get('OriginalFilename')!r}")
        description = strings.get("FileDescription", "")
        if bool(re.search("[а-яё]", description)) != cyrillic:
            problems.append(f"{language}: description {description!r} in the wrong language")
    return problems


def check(path, expected, themed, dpi_aware):
    problems = []
    try:
        program = pe.PeFile(path)
    except (OSError, ValueError) as error:
        return [str(error)]
    manifests = program.resources(pe.RT_MANIFEST)
    problems += manifest_problems(manifests[1], themed, dpi_aware) if 1 in manifests else ["no manifest 1"]
    versions = program.resources(pe.RT_VERSION)
    problems += version_problems(versions[1], expected, os.path.basename(path)) if 1 in versions \
        else ["no version resource"]
    if pe.first_icon_group(program) != PROGRAM_ICON:
        problems.append(f"the shell shows icon {pe.first_icon_group(program)}, not {PROGRAM_ICON}")
    return problems


def main():
    build_dir = sys.argv[1]
    expected = built_version(build_dir)
    failed = 0
    # (program, themed controls, DPI awareness)
    for path, themed, dpi_aware in ((os.path.join(build_dir, "app", "quilvesp.exe"), True, True),
                                    (os.path.join(build_dir, "tools", "qvtool.exe"), False, False)):
        problems = check(path, expected, themed, dpi_aware)
        print(f"{path}: {'; '.join(problems) if problems else 'manifest, version and icon as built'}")
        failed += bool(problems)
    print(f"resources: {2 - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
