"""Reads the identity and one trace block from the simulated instrument with
an independent client: PyVISA and its pure-Python backend over a raw SCPI
socket.

Usage: pyvisa_check.py <port> <points>
Prints "identity <text>" and "block <n> values"; exits non-zero on any fault.
"""

import sys

import pyvisa


def read_block(instrument):
    raw = instrument.read_raw()
    if not raw.startswith(b"#9"):
        raise ValueError("no #9 header: %r" % raw[:20])
    length = int(raw[2:11])
    data = raw[11:].rstrip(b"\r\n")
    if len(data) != length:
        raise ValueError("header says %d bytes, %d arrived" % (length, len(data)))
    return [float(value) for value in data.split(b",")]


def main():
    port = int(sys.argv[1])
    points = int(sys.argv[2])
    manager = pyvisa.ResourceManager("@py")
    instrument = manager.open_resource(
        "TCPIP::127.0.0.1::%d::SOCKET" % port,
        read_termination="\n",
        write_termination="\n",
        timeout=5000,
    )
    try:
        identity = instrument.query("*IDN?")
        if len(identity.split(",")) != 4:
            raise ValueError("identity without four fields: %r" % identity)
        print("identity " + identity)
        instrument.write(":SENSe:SWEep:POINts %d" % points)
        instrument.write(":TRACe:DATA1?")
        values = read_block(instrument)
        if len(values) != points:
            raise ValueError("%d values for %d points" % (len(values), points))
        print("block %d values" % len(values))
    finally:
        instrument.close()
        manager.close()


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # reported to the calling test
        print("error %s" % error, file=sys.stderr)
        sys.exit(1)
