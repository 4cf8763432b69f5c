"""The Windows program's resources, read from build-win's file as Explorer
reads them: the icon group holds every size of the committed icon file, the
version strings name the program with the project's version, and the
manifest carries each setting the program relies on."""
import os
import re
import struct
import unittest
import xml.etree.ElementTree as ET

import pefile

from harness import TESTS, WIN_EXE
from icons import SIZES, read_ico

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def project_version():
    with open(os.path.join(TESTS, "..", "CMakeLists.txt")) as f:
        m = re.search(r"^project\(\S+ VERSION ([0-9]+)\.([0-9]+)\.([0-9]+)", f.read(), re.M)
    return tuple(int(g) for g in m.groups())


class Resources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(WIN_EXE):
            raise AssertionError("the Windows build is missing: %s" % WIN_EXE)
        cls.pe = pefile.PE(WIN_EXE)
        if not hasattr(cls.pe, "DIRECTORY_ENTRY_RESOURCE"):
            raise AssertionError("the program has no resources")
        cls.res = {}
        for kind in cls.pe.DIRECTORY_ENTRY_RESOURCE.entries:
            for name in kind.directory.entries:
                for lang in name.directory.entries:
                    rva, size = lang.data.struct.OffsetToData, lang.data.struct.Size
                    cls.res.setdefault(kind.id, []).append((name.id, cls.pe.get_data(rva, size)))

    def test_the_first_icon_group_is_the_icon_file(self):
        self.assertIn(RT_GROUP_ICON, self.res, "no icon group")
        group = self.res[RT_GROUP_ICON][0][1]
        reserved, kind, n = struct.unpack_from("<HHH", group)
        self.assertEqual((reserved, kind), (0, 1))
        icons = dict(self.res[RT_ICON])
        ico = read_ico()
        got = []
        for i in range(n):
            w, h, _, _, planes, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            got.append((w or 256, h or 256))
            with self.subTest(size=w or 256):
                self.assertEqual(bits, 32)
                self.assertEqual(len(icons[icon_id]), size)
                self.assertTrue(icons[icon_id] == ico[i][3], "not the picture of ui/icon/corvane.ico")
        self.assertEqual(got, [(s, s) for s in SIZES])

    def test_version_strings(self):
        major, minor, patch = project_version()
        text = "%d.%d.%d" % (major, minor, patch)
        strings = {}
        for info in self.pe.FileInfo[0]:
            for table in getattr(info, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        want = {"CompanyName": "Corvane", "ProductName": "Corvane", "FileDescription": "Corvane launcher",
                "OriginalFilename": "corva-launcher.exe", "FileVersion": text, "ProductVersion": text}
        for key, value in want.items():
            self.assertEqual(strings.get(key), value, key)
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        packed = (major << 16 | minor, patch << 16)
        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS), packed)
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS), packed)

    def test_manifest_settings(self):
        self.assertIn(RT_MANIFEST, self.res, "no manifest")
        (mid, data), = self.res[RT_MANIFEST]
        self.assertEqual(mid, 1)  # the one a program is started with
        root = ET.fromstring(data)
        found = {el.tag.rpartition("}")[2]: el for el in root.iter()}
        self.assertEqual(found["supportedOS"].get("Id"), "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")  # 10 and 11
        self.assertEqual(found["requestedExecutionLevel"].get("level"), "asInvoker")
        texts = {
            ("http://schemas.microsoft.com/SMI/2016/WindowsSettings", "longPathAware"): "true",
            ("http://schemas.microsoft.com/SMI/2019/WindowsSettings", "activeCodePage"): "UTF-8",
            ("http://schemas.microsoft.com/SMI/2016/WindowsSettings", "dpiAwareness"): "PerMonitorV2",
            ("http://schemas.microsoft.com/SMI/2005/WindowsSettings", "dpiAware"): "true/pm",
        }
        for (ns, tag), value in texts.items():
            with self.subTest(setting=tag):
                el = root.find(".//{%s}%s" % (ns, tag))
                self.assertIsNotNone(el, "%s is missing (or in another namespace)" % tag)
                self.assertEqual(el.text.strip(), value)


if __name__ == "__main__":
    unittest.main(verbosity=2)
