import pytest

import pack_update


def test_an_image_packed_anew_around_another_driver_is_that_drivers_image_with_the_same_texts(tmp_path):
    key, header = tmp_path / "key.pem", tmp_path / "key.h"
    pack_update.make_key(key, header)
    first, second = tmp_path / "first.efi", tmp_path / "second.efi"
    first.write_bytes(b"MZ first driver")
    second.write_bytes(b"MZ the same driver, signed" + bytes(300))
    pack_update.pack(key, first, "CORVAN K770-Q", "2100", "03/15/2026", tmp_path / "old.CAP")
    pack_update.pack(key, second, "CORVAN K770-Q", "2100", "03/15/2026", tmp_path / "wanted.CAP")

    pack_update.repack(key, tmp_path / "old.CAP", second, tmp_path / "old.CAP")

    assert (tmp_path / "old.CAP").read_bytes() == (tmp_path / "wanted.CAP").read_bytes()
    (tmp_path / "short.CAP").write_bytes((tmp_path / "wanted.CAP").read_bytes()[:-1])
    with pytest.raises(SystemExit):
        pack_update.repack(key, tmp_path / "short.CAP", second, tmp_path / "out.CAP")
