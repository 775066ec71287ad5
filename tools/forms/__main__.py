"""The command line. cmake/forms.cmake is its usual caller."""

import argparse
import sys
import uuid
from pathlib import Path

from . import headers
from .default_images import build_default_image
from .form_set import FormSet
from .ifr import MANUFACTURING_DEFAULTS, STANDARD_DEFAULTS
from .setup_data import build_setup_data
from .source import SourceError
from .string_tables import StringTables


def _compile_forms(options):
    form_set = FormSet(options.source)
    if options.complete:
        form_set.names.texts.check_complete(options.source)
    stem, source = options.output, options.source.name
    arrays = {"kPackageList": form_set.package_list()}
    outputs = {f"{stem}.hii": arrays["kPackageList"]}
    if options.setup_data:
        for name, file, data in (
            ("kSetupData", "setup_data.bin", build_setup_data(form_set)),
            ("kStdDefaults", "std_defaults.bin", build_default_image(form_set, STANDARD_DEFAULTS)),
            ("kMfgDefaults", "mfg_defaults.bin", build_default_image(form_set, MANUFACTURING_DEFAULTS)),
        ):
            arrays[name] = outputs[stem.parent / file] = data
    outputs[f"{stem}_ids.h"] = headers.ids_header(form_set, source, options.namespace)
    outputs[f"{stem}_data.h"] = headers.data_header(arrays, source, options.namespace)
    included = " ".join(str(path.resolve()).replace(" ", "\\ ") for path in form_set.files)
    outputs[f"{stem}.d"] = (f"{stem}.hii".replace(" ", "\\ ") + f": {included}\n").encode()
    return outputs


def _compile_strings(options):
    tables = StringTables(options.source)
    if options.complete:
        tables.check_complete()
    return {
        options.output: tables.package_list(options.guid.bytes_le),
        options.header: headers.string_ids_header(tables, "the string tables", options.namespace),
    }


def _write(path, data):
    """An unchanged file keeps its time, so that nothing is rebuilt for it."""
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def _parse_options(arguments):
    parser = argparse.ArgumentParser(prog="forms", description="Compiles setup forms and string tables.")
    commands = parser.add_subparsers(required=True)
    forms = commands.add_parser("forms", help="compile a description")
    forms.add_argument("source", type=Path, help="the description")
    forms.add_argument("output", type=Path, help="the path of the outputs, without their endings")
    forms.add_argument("--setup-data", action="store_true", help="also write the setup data and the default images")
    forms.set_defaults(compile=_compile_forms)
    strings = commands.add_parser("strings", help="compile string tables")
    strings.add_argument("source", type=Path, help="the folder of the tables")
    strings.add_argument("output", type=Path, help="the package list to write")
    strings.add_argument("--header", type=Path, required=True, help="the header of ids to write")
    strings.add_argument("--guid", type=uuid.UUID, required=True, help="the package list's GUID")
    strings.set_defaults(compile=_compile_strings)
    for command in (forms, strings):
        command.add_argument("--namespace", required=True, help="the C++ namespace of the ids")
        command.add_argument("--complete", action="store_true", help="fail when a language lacks a translation")
    return parser.parse_args(arguments)


def main(arguments=None):
    options = _parse_options(arguments)
    try:
        for path, data in options.compile(options).items():
            _write(Path(path), data)
    except (SourceError, OSError) as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
