"""Drives the simulated instrument with an independent client: PyVISA and its
pure-Python backend over a raw SCPI socket, as an IEEE 488.2 client would.

Usage: pyvisa_check.py <port> <points>
Prints one "<check> <result>" line per check; exits non-zero on any fault
of the conversation itself (time-out, malformed block).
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


def check_identity_and_block(instrument, points):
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


def check_mandatory_queries(instrument):
    for query in ("*TST?", "*OPT?", ":SYSTem:VERSion?", "*OPC?", "*ESE?", "*SRE?",
                  ":SYSTem:ERRor:COUNt?", ":SYSTem:ERRor:ALL?", ":SYSTem:ERRor?"):
        print("%s %s" % (query, instrument.query(query)))


def check_status_after_error(instrument):
    instrument.write("*CLS")
    instrument.write("*ESE 60")  # every error class summarised in bit 5
    instrument.write("*SRE 32")
    instrument.write(":NOSuch:HEADer 1")
    print("stb-after-command-error %s" % instrument.query("*STB?"))
    print("esr-after-command-error %s" % instrument.query("*ESR?"))
    print("error-after-command-error %s" % instrument.query(":SYSTem:ERRor?"))
    instrument.write(":SENSe:FREQuency:STOP 100 GHz")
    print("esr-after-out-of-range %s" % instrument.query("*ESR?"))
    print("error-after-out-of-range %s" % instrument.query(":SYSTem:ERRor?"))
    print("stb-after-reading-all %s" % instrument.query("*STB?"))
    instrument.write("*ESE 0")
    instrument.write("*SRE 0")


def check_status_after_opc(instrument):
    instrument.write("*CLS")
    instrument.write(":SENSe:FREQuency:CENTer 1 GHz;*OPC")
    print("esr-after-opc %s" % instrument.query("*ESR?"))
    print("esr-read-twice %s" % instrument.query("*ESR?"))


def check_failing_command_in_line(instrument):
    instrument.write("*CLS")
    instrument.write(":SENSe:FREQuency:SPAN 10 MHz")
    # The second command fails: the instrument discards the rest of the line,
    # and only the answer ahead of the error comes back.
    reply = instrument.query(
        ":SENSe:FREQuency:SPAN?;:SENSe:NOSuch 5;:SENSe:FREQuency:SPAN 20 MHz;"
        ":SENSe:FREQuency:SPAN?")
    print("line-with-error %s" % reply)
    print("span-after-line %s" % instrument.query(":SENSe:FREQuency:SPAN?"))
    print("error-of-line %s" % instrument.query(":SYSTem:ERRor:ALL?"))
    instrument.write("*IDN? 1")  # a query that takes no parameter
    print("query-with-parameter %s" % instrument.query(":SYSTem:ERRor?"))
    instrument.write(":FETCh:ACPower?")  # a reading the simulator does not model
    print("unmodelled-query %s" % instrument.query(":SYSTem:ERRor?"))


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
        check_identity_and_block(instrument, points)
        check_mandatory_queries(instrument)
        check_status_after_error(instrument)
        check_status_after_opc(instrument)
        check_failing_command_in_line(instrument)
    finally:
        instrument.close()
        manager.close()


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # reported to the calling test
        print("error %s" % error, file=sys.stderr)
        sys.exit(1)
