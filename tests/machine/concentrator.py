"""A real access concentrator: Debian's pppoe-server and pppd, in a small Linux guest of Debian's kernel, since the host
need not have /dev/ppp. The guest and the machine share an Ethernet segment carried in UDP datagrams on the loopback
of the test's network namespace."""

import gzip
import shutil
import subprocess
from pathlib import Path

GUEST_PORT = 47011
MACHINE_PORT = 47012
SERVICE = "internet"
LOCAL = "10.64.0.1"
REMOTE = "10.64.0.2"
DNS = "10.64.0.53"

# The machine's end of the segment, as QEMU arguments.
MACHINE_CARD = ["-netdev", f"socket,id=lan,udp=127.0.0.1:{GUEST_PORT},localaddr=127.0.0.1:{MACHINE_PORT}",
                "-device", "virtio-net-pci,netdev=lan,romfile=", "-device", "virtio-rng-pci"]

_MODULES = ["drivers/net/ethernet/intel/e1000/e1000.ko", "drivers/net/slip/slhc.ko", "drivers/net/ppp/ppp_generic.ko",
            "drivers/net/ppp/ppp_async.ko"]
_PROGRAMS = ["/usr/sbin/pppoe-server", "/usr/sbin/pppoe", "/usr/sbin/pppd"]

_INIT = """#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc; mount -t sysfs sys /sys; mount -t devtmpfs dev /dev; mkdir -p /dev/pts /run /var/run /var/log
mount -t devpts devpts /dev/pts
for module in {modules}; do insmod /modules/$module; done
ip link set lo up; ip link set eth0 up
echo "concentrator: listening"
exec pppoe-server -F -I eth0 -S {service} -C ac0 -L {local} -R {remote} -N 4 -O /etc/ppp/options.server
"""

_OPTIONS = """require-pap
ms-dns {dns}
debug
logfile /dev/console
nodefaultroute
noipdefault
lcp-echo-interval 0
"""


def _libraries(program):
    listed = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout.split()
    return [word for word in listed if word.startswith("/")]


def kernel():
    """Debian's kernel and the folder of its modules."""
    image = sorted(Path("/boot").glob("vmlinuz-*"))[-1]
    return image, Path("/lib/modules") / image.name.removeprefix("vmlinuz-") / "kernel"


def make_initramfs(folder, account, password):
    """A cpio archive whose /init starts the concentrator, which knows one account."""
    root = folder / "root"
    _, modules = kernel()
    for path in ["bin", "proc", "sys", "dev", "modules", "etc/ppp", "tmp"]:
        (root / path).mkdir(parents=True, exist_ok=True)
    shutil.copy("/bin/busybox", root / "bin/busybox")
    for program in _PROGRAMS:
        for file in [program, *_libraries(program)]:
            target = root / file.lstrip("/")
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(file, target)
    for module in _MODULES:
        shutil.copy(modules / module, root / "modules")
    names = " ".join(Path(module).name for module in _MODULES)
    init = root / "init"
    init.write_text(_INIT.format(modules=names, service=SERVICE, local=LOCAL, remote=REMOTE))
    init.chmod(0o755)
    (root / "etc/ppp/options.server").write_text(_OPTIONS.format(dns=DNS))
    (root / "etc/ppp/pap-secrets").write_text(f'"{account}" * "{password}" *\n')
    (root / "etc/ppp/chap-secrets").write_text(f'"{account}" * "{password}" *\n')
    (root / "etc/passwd").write_text("root:x:0:0::/:/bin/sh\n")
    files = subprocess.run(["find", "."], cwd=root, capture_output=True, check=True).stdout
    archive = subprocess.run(["cpio", "--quiet", "-o", "-H", "newc"], cwd=root, input=files, capture_output=True,
                             check=True).stdout
    initramfs = folder / "initramfs.gz"
    initramfs.write_bytes(gzip.compress(archive, 1))
    return initramfs


def start(network, account, password):
    """Boots the guest in the network's namespace. Its console is network.log("concentrator")."""
    image, _ = kernel()
    initramfs = make_initramfs(network.folder / "concentrator", account, password)
    return network.spawn("concentrator", "qemu-system-x86_64", "-m", "256", "-nographic", "-no-reboot",
                         "-kernel", image, "-initrd", initramfs, "-append", "console=ttyS0 panic=-1 quiet",
                         "-netdev", f"socket,id=lan,udp=127.0.0.1:{MACHINE_PORT},localaddr=127.0.0.1:{GUEST_PORT}",
                         "-device", "e1000,netdev=lan,mac=52:54:00:ac:00:01,romfile=")
