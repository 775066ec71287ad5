"""A network for one machine: a namespace with a tap device and no way out, where dnsmasq and nginx can serve."""

import io
import subprocess
import tempfile
import time
import zipfile
from pathlib import Path

TAP = "tap0"
ROUTER = "192.0.2.1"
# These two lie beyond the router, so that the client needs its default route.
RESOLVER = "198.51.100.53"
WEB_SERVER = "198.51.100.80"
HOST = "download.vantrel.example"
INDEX = "/pub/Vantrel/mb/idx/AM4/private/CORVAN-K770-Q.idx"

_NGINX = """
daemon off; master_process off; user root root; pid nginx.pid;
events {{}}
http {{
  access_log access.log;
  client_body_temp_path tmp; proxy_temp_path tmp; fastcgi_temp_path tmp; uwsgi_temp_path tmp; scgi_temp_path tmp;
  gzip on; gzip_types *;
  server {{ listen {address}:80; root www; limit_rate {rate}; }}
}}
"""


def zipped(name, content):
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as writer:
        writer.writestr(name, content)
    return archive.getvalue()


class Network:
    def __init__(self):
        self._scratch = tempfile.TemporaryDirectory(prefix="vantrel-net-")
        self.folder = Path(self._scratch.name)
        # The namespace lasts as long as this process, which ends with its input.
        holder = subprocess.Popen(["unshare", "--map-root-user", "--net", "sh", "-c", "echo; exec cat"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._processes = [holder]
        if not holder.stdout.readline():
            raise RuntimeError("cannot make a network namespace")
        self.prefix = ["nsenter", "--target", str(holder.pid), "--user", "--net", "--preserve-credentials"]
        commands = [f"tuntap add {TAP} mode tap", f"address add {ROUTER}/24 dev {TAP}", f"link set {TAP} up",
                    "link set lo up", f"address add {RESOLVER} dev lo", f"address add {WEB_SERVER} dev lo"]
        subprocess.run([*self.prefix, "ip", "-batch", "-"], input="\n".join(commands), text=True, check=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for process in reversed(self._processes):
            process.kill()
            process.communicate()
        self._scratch.cleanup()

    def start(self, machine, *qemu_arguments, **options):
        """Powers the machine on with a card on this network. The stock network stack wants random numbers."""
        return machine.start("-netdev", f"tap,id=lan,ifname={TAP},script=no,downscript=no",
                             "-device", "virtio-net-pci,netdev=lan,romfile=", "-device", "virtio-rng-pci",
                             *qemu_arguments, prefix=self.prefix, **options)

    def spawn(self, name, *command):
        """Runs a program inside until the network ends. Its output is log(name)."""
        with (self.folder / f"{name}.log").open("w") as log:
            self._processes.append(subprocess.Popen([*self.prefix, *command], stdin=subprocess.DEVNULL, stdout=log,
                                                    stderr=log, cwd=self.folder))
        return self._processes[-1]

    def log(self, name):
        return (self.folder / f"{name}.log").read_text()

    def serve(self, public_resolver=True):
        """Starts DHCP, DNS and HTTP. The requests are in log("dnsmasq") and log("access"). The lease names the
        router as its name server. Without the public resolver, the router alone answers queries, and the public
        resolver's address says that nothing listens there."""
        where = [] if public_resolver else [f"--interface={TAP}", "--except-interface=lo", "--bind-interfaces"]
        self.spawn("dnsmasq", "dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--no-resolv", "--no-hosts",
                   "--no-ping", "--log-queries", "--log-facility=-", "--leasefile-ro", *where,
                   "--dhcp-range=192.0.2.100,192.0.2.150", f"--host-record={HOST},{WEB_SERVER}")
        self.serve_http()
        self._wait_for("dnsmasq", lambda: "started" in self.log("dnsmasq"))

    def serve_http(self, rate=0):
        """Starts nginx, which sends each response at `rate` bytes a second, or as fast as it can."""
        pid = self.folder / "nginx.pid"
        pid.unlink(missing_ok=True)
        (self.folder / "nginx.conf").write_text(_NGINX.format(address=WEB_SERVER, rate=rate))
        self._http = self.spawn("nginx", "nginx", "-p", self.folder, "-c", "nginx.conf", "-e", "stderr")
        self._wait_for("nginx", pid.exists)

    def stop_http(self):
        """Kills nginx, which cuts the connections that it has."""
        self._http.kill()
        self._http.wait()

    def _wait_for(self, name, condition):
        deadline = time.monotonic() + 30
        while not condition():
            if time.monotonic() > deadline:
                raise RuntimeError(f"{name} did not start:\n{self.log(name)}")
            time.sleep(0.05)

    def open_connections(self):
        """The web server's connections that are established, as `ss` lists them."""
        return subprocess.run([*self.prefix, "ss", "-Htn", "state", "established", "( sport = :80 )"],
                              capture_output=True, text=True, check=True).stdout

    def wait_for_closed_connections(self, seconds):
        """Waits until the web server has no established connection, for less than nginx keeps an idle one."""
        deadline = time.monotonic() + seconds
        while self.open_connections():
            if time.monotonic() > deadline:
                raise TimeoutError(f"still open:\n{self.open_connections()}")
            time.sleep(0.2)

    def put(self, path, content):
        file = self.folder / "www" / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)

    def publish(self, images, archiver=zipped):
        """Zips {version: image} as K770-<version>.CAP, and writes the index in that order."""
        index = ""
        for version, image in images.items():
            self.put(f"/pub/bios/K770-{version}.zip", archiver(f"K770-{version}.CAP", image))
            index += f"<version> {version}\r\n<release-date> 15/03/2026\r\n<path> \\pub\\bios\\K770-{version}.zip\r\n"
        self.put(INDEX, index.encode())
