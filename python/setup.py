"""Builds the module _torva with the project's own CMake build, so that the package
links the very library the program is built from, with the same flags (no fused
multiply-add: the figures stay the program's to the last bit)."""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(torva VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """Configures the source tree with CMake and builds the target _torva alone."""

    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        configure = ["cmake", "-S", str(ROOT), "-B", str(build), "-DBUILD_TESTING=OFF", "-DTORVA_PYTHON=ON",
                     f"-DPython_EXECUTABLE={sys.executable}", "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"]
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")
        subprocess.run(["cmake", "--build", str(build), "--target", "_torva", "-j", jobs], check=True)
        built = next((build / "python" / "torva").glob("_torva*.so"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)
        # The example data files the docstrings' examples read.
        examples = target.parent / "examples"
        examples.mkdir(exist_ok=True)
        for data_file in (ROOT / "examples").glob("*.TVS"):
            shutil.copyfile(data_file, examples / data_file.name)


setup(version=version(), ext_modules=[Extension("torva._torva", sources=[])], cmdclass={"build_ext": CMakeBuild})
