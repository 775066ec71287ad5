"""Enrols signature lists as PK, KEK and db in a variable store that no machine is running from.

The stock firmware reads the keys from the store at its start: with a platform key it is in user mode, and checks
the signature of every image that it loads from outside its own firmware volumes."""

import argparse
import sys
import uuid
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests/machine"))

from variable_store import GLOBAL, VariableStore  # noqa: E402

IMAGE_SECURITY_DATABASE = uuid.UUID("D719B2CB-3D3A-4596-A3BC-DAD00E67656F")
# Non-volatile, boot and runtime access, writable only with a time-based signature.
AUTHENTICATED = 0x27


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("store", type=Path)
    parser.add_argument("--pk", type=Path, required=True, help="the platform key's signature list")
    parser.add_argument("--kek", type=Path, required=True, help="the key exchange keys' signature list")
    parser.add_argument("--db", type=Path, required=True, help="the allowed signatures' list")
    arguments = parser.parse_args()
    store = VariableStore(arguments.store)
    # The platform key last, as an owner enrols them: until it is there the store stays in setup mode.
    store.set("db", IMAGE_SECURITY_DATABASE, arguments.db.read_bytes(), AUTHENTICATED)
    store.set("KEK", GLOBAL, arguments.kek.read_bytes(), AUTHENTICATED)
    store.set("PK", GLOBAL, arguments.pk.read_bytes(), AUTHENTICATED)


if __name__ == "__main__":
    main()
