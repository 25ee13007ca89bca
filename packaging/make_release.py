#!/usr/bin/env python3
"""Makes the two release files from a Windows build: quilvesp-VERSION-win32.zip (the portable
program) and quilvesp-VERSION-setup.exe (the per-user installer, through makensis).
Usage: make_release.py SOURCE_DIR WIN32_BUILD_DIR VERSION FULL_VERSION OUTPUT_DIR

The release holds the files of release_files(), once: the zip takes them as they stand, and the
installer's install and uninstall lists (files.nsh) are written from the same list. The zip
alone adds portable_files()."""
import os
import shutil
import subprocess
import sys
import zipfile


def release_files(source, build):
    """(name in the release, file on this machine), in install order."""
    files = [("quilvesp.exe", f"{build}/app/quilvesp.exe"),
             ("qvtool.exe", f"{build}/tools/qvtool.exe"),
             ("quilvesp.html", f"{build}/app/quilvesp.html"),
             ("README.txt", None),  # made from packaging/README.txt
             ("LICENSE.txt", f"{source}/LICENSE"),
             ("CHANGELOG.md", f"{source}/CHANGELOG.md")]
    files += [(f"examples/{name}", f"{source}/examples/{name}") for name in ("dates.txt", "events.txt", "aphorisms.txt")]
    files += [(f"languages/{name}", f"{source}/languages/{name}")
              for name in sorted(os.listdir(f"{source}/languages")) if name.endswith(".lng")]
    files += [(f"skins/{name}", f"{build}/skins/{name}")
              for name in sorted(os.listdir(f"{build}/skins")) if name.endswith(".qvs")]
    return files


# The data files of the release: the installer neither replaces nor removes one that a setting
# names or that changed since it was installed.
DATA_FOLDERS = ("examples/", "languages/", "skins/")


def portable_files(source):
    """The files of the zip only: quilvesp.ini makes the unpacked folder a portable copy that
    keeps its settings beside it; the installer never installs it, so the installed program
    keeps the registry."""
    return [("quilvesp.ini", f"{source}/packaging/quilvesp.ini")]


def portable_settings_text(path):
    """The portable copy's settings file: Windows-1251 with CR LF, as the program writes it."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp1251")


def readme_text(source):
    """The short README of the release: UTF-8 with a byte-order mark and CR LF, so that Notepad
    on any Windows reads both languages."""
    with open(f"{source}/packaging/README.txt", encoding="utf-8") as f:
        text = f.read()
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8-sig")


def stage(files, source, folder):
    shutil.rmtree(folder, ignore_errors=True)
    for name, origin in files:
        target = os.path.join(folder, *name.split("/"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if origin is None:
            with open(target, "wb") as f:
                f.write(readme_text(source))
        else:
            shutil.copyfile(origin, target)


def write_zip(files, folder, path):
    with zipfile.ZipFile(path + ".tmp", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, _ in files:
            archive.write(os.path.join(folder, *name.split("/")), name)
    os.replace(path + ".tmp", path)


def nsis_lists(files, folder):
    """files.nsh: the installer's macros that install and remove exactly the release files."""
    def windows(name):
        return name.replace("/", "\\")

    install, remove = ["!macro InstallReleaseFiles"], ["!macro RemoveReleaseFiles"]
    current = None
    for name, _ in files:
        sub = os.path.dirname(name)
        if sub != current:
            install.append(f'  SetOutPath "$INSTDIR{chr(92) + windows(sub) if sub else ""}"')
            current = sub
        staged = os.path.join(folder, *name.split("/"))
        if name.startswith(DATA_FOLDERS):
            install.append(f'  !insertmacro InstallDataFile "{windows(name)}" "{staged}"')
            remove.append(f'  !insertmacro RemoveDataFile "{windows(name)}"')
        else:
            install.append(f'  File "{staged}"')
            remove.append(f'  Delete "$INSTDIR\\{windows(name)}"')
    for sub in sorted({os.path.dirname(n) for n, _ in files if os.path.dirname(n)}, reverse=True):
        remove.append(f'  RMDir "$INSTDIR\\{windows(sub)}"')
    samples = ["!macro InstallSamples"]
    samples += [f'  File "{os.path.join(folder, *name.split("/"))}"' for name, _ in files if name.startswith("examples/")]
    return "\n".join(install + ["!macroend", ""] + remove + ["!macroend", ""] + samples + ["!macroend", ""])


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__.split("\n\n")[0])
    source, build, version, full_version, out = (os.path.abspath(a) if k < 2 or k == 4 else a
                                                  for k, a in enumerate(sys.argv[1:]))
    files = release_files(source, build)
    missing = [origin for _, origin in files if origin is not None and not os.path.isfile(origin)]
    if missing:
        sys.exit("make_release.py: not built: " + ", ".join(missing))
    os.makedirs(out, exist_ok=True)
    folder = os.path.join(out, "stage")
    stage(files, source, folder)

    zip_path = os.path.join(out, f"quilvesp-{version}-win32.zip")
    portable = portable_files(source)
    for name, origin in portable:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(portable_settings_text(origin))
    write_zip(files + portable, folder, zip_path)

    lists = os.path.join(out, "files.nsh")
    with open(lists, "w", encoding="utf-8") as f:
        f.write(nsis_lists(files, folder))
    setup_path = os.path.join(out, f"quilvesp-{version}-setup.exe")
    command = ["makensis", "-INPUTCHARSET", "UTF8", "-V2", f"-DVERSION={version}", f"-DFULL_VERSION={full_version}",
               f"-DFILES={lists}", f"-DOUTFILE={setup_path}",
               "-DMENU_SKIN=" + next(n for n, _ in files if n.startswith("skins/")).replace("/", "\\"),
               f"-DICON={source}/resources/assets/program103.ico", f"{source}/packaging/installer.nsi"]
    if subprocess.run(command).returncode != 0:
        sys.exit("make_release.py: makensis failed")
    for path in (zip_path, setup_path):
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
