#!/usr/bin/python3
"""Independent peer check of the Modbus PDU codec against python3-pymodbus.

Every request PDU of functions 1-6, 8, 15, 16 and 20 that the codec builds must equal the bytes
of pymodbus's own request encoder, and every answer that pymodbus's response encoder writes for
those functions (and exception answers) must parse into the fields pymodbus was given. Usage:
pymodbus_pdu_peer.py TOOL, where TOOL is the codec's line-driven front end.
"""
import random
import subprocess
import sys

try:
    from pymodbus.bit_read_message import ReadCoilsRequest, ReadCoilsResponse
    from pymodbus.bit_read_message import ReadDiscreteInputsRequest, ReadDiscreteInputsResponse
    from pymodbus.bit_write_message import WriteMultipleCoilsRequest, WriteMultipleCoilsResponse
    from pymodbus.bit_write_message import WriteSingleCoilRequest, WriteSingleCoilResponse
    from pymodbus.diag_message import DiagnosticStatusRequest, DiagnosticStatusResponse
    from pymodbus.file_message import FileRecord, ReadFileRecordRequest, ReadFileRecordResponse
    from pymodbus.pdu import ExceptionResponse
    from pymodbus.register_read_message import ReadHoldingRegistersRequest, ReadHoldingRegistersResponse
    from pymodbus.register_read_message import ReadInputRegistersRequest, ReadInputRegistersResponse
    from pymodbus.register_write_message import WriteMultipleRegistersRequest, WriteMultipleRegistersResponse
    from pymodbus.register_write_message import WriteSingleRegisterRequest, WriteSingleRegisterResponse
except ImportError as error:
    sys.exit(f"python3-pymodbus is needed for the peer check ({error}); ./build.sh installs it")

READ, WRITE, DIAGNOSTICS, FILE_RECORD = 0, 1, 2, 3
SINGLE, REGISTER_DATA = 0x100, 0x200
COIL, DISCRETE, INPUT, HOLDING = 0, 1, 3, 4

rng = random.Random(6102)
commands = []  # (command line, expected answer line, description)


def pdu_hex(message):
    return (bytes([message.function_code]) + message.encode()).hex()


def request(message, kind, single, selector, start, count, record, words):
    line = f"build {kind} {single} {selector} {start} {count} {record} " + " ".join(map(str, words))
    commands.append((line.rstrip(), pdu_hex(message), f"request {message}"))


def answer(message, rc, flags, selector, start, count, words=(), raw=None):
    expected = " ".join(map(str, [rc, flags, selector, start, count, *words]))
    commands.append((f"parse {raw or pdu_hex(message)}", expected, f"answer {message}"))


def some_addresses():
    return [0, 1, 9, 0x00FF, 0x0100, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF] + [rng.randrange(0x10000) for _ in range(4)]


def word_list(count):
    return [rng.choice([0, 1, 0x00FF, 0xFF00, 0x8000, 0xFFFF, rng.randrange(0x10000)]) for _ in range(count)]


# Requests.
for address in some_addresses():
    for count in (0, 1, 2, 125, 2000, 0xFFFF, rng.randrange(0x10000)):
        request(ReadCoilsRequest(address, count), READ, 0, COIL, address, count, 0, [])
        request(ReadDiscreteInputsRequest(address, count), READ, 0, DISCRETE, address, count, 0, [])
        request(ReadHoldingRegistersRequest(address, count), READ, 0, HOLDING, address, count, 0, [])
        request(ReadInputRegistersRequest(address, count), READ, 0, INPUT, address, count, 0, [])
    for value in (0, 1, 0x00FF, 0xFF00, 0xFFFF, rng.randrange(0x10000)):
        request(WriteSingleCoilRequest(address, value != 0), WRITE, 1, COIL, address, 1, 0, [value])
        request(WriteSingleRegisterRequest(address, value), WRITE, 1, HOLDING, address, 1, 0, [value])
    for count in (1, 7, 8, 9, 10, 16, 17, 123, 1968):
        words = word_list(count)
        request(WriteMultipleCoilsRequest(address, [w != 0 for w in words]), WRITE, 0, COIL, address, count, 0, words)
    for count in (1, 2, 3, 122, 123):
        words = word_list(count)
        request(WriteMultipleRegistersRequest(address, words), WRITE, 0, HOLDING, address, count, 0, words)
for sub_function, data in ((0, 0xA537), (1, 0xFF00), (10, 0), (0xFFFF, 0xFFFF), (rng.randrange(0x10000), rng.randrange(0x10000))):
    diagnostic = DiagnosticStatusRequest()
    diagnostic.sub_function_code, diagnostic.message = sub_function, data
    request(diagnostic, DIAGNOSTICS, 0, sub_function, data, 0, 0, [])
for file_number, record, length in ((4, 1, 2), (3, 9, 2), (0xFFFF, 0x1FFFF, 0xFFFF), (0, 0, 0), (1, 0x12345, 125)):
    file_request = ReadFileRecordRequest([FileRecord(file_number=file_number, record_number=record & 0xFFFF, record_length=length)])
    # The codec sends the low 16 bits of the record number.
    request(file_request, FILE_RECORD, 0, file_number, 0, length, record, [])

# Answers.
for count in (1, 3, 8, 9, 16, 22, 120, 125, 126, 128, 200, 2000):
    bits = [rng.random() < 0.5 for _ in range(count)]
    padded = (bits + [False] * 7)[: (count + 7) // 8 * 8][:125]
    words = [int(b) for b in padded]
    answer(ReadCoilsResponse(bits), 1, READ, COIL, 0, len(words), words)
    answer(ReadDiscreteInputsResponse(bits), 1, READ, DISCRETE, 0, len(words), words)
for count in (0, 1, 2, 3, 64, 123, 125, 127):
    words = word_list(count)
    answer(ReadHoldingRegistersResponse(words), 1, READ | REGISTER_DATA, HOLDING, 0, count, words)
    answer(ReadInputRegistersResponse(words), 1, READ | REGISTER_DATA, INPUT, 0, count, words)
for address in some_addresses():
    for value in (0, 1, 0xFFFF, rng.randrange(0x10000)):
        answer(WriteSingleCoilResponse(address, value != 0), 1, WRITE | SINGLE | REGISTER_DATA, COIL, address, 1,
               [0xFF00 if value else 0])
        answer(WriteSingleRegisterResponse(address, value), 1, WRITE | SINGLE | REGISTER_DATA, HOLDING, address, 1, [value])
    for count in (0, 1, 123, 1968, 0xFFFF):
        answer(WriteMultipleCoilsResponse(address, count), 1, WRITE | REGISTER_DATA, COIL, address, count)
        answer(WriteMultipleRegistersResponse(address, count), 1, WRITE | REGISTER_DATA, HOLDING, address, count)
for sub_function, data in ((0, 0xA537), (4, 0), (0xFFFF, 0xFFFF), (rng.randrange(0x10000), rng.randrange(0x10000))):
    diagnostic = DiagnosticStatusResponse()
    diagnostic.sub_function_code, diagnostic.message = sub_function, data
    answer(diagnostic, 1, DIAGNOSTICS | REGISTER_DATA, sub_function, data, 0)
for function in (1, 2, 3, 4, 5, 6, 8, 15, 16, 20):
    for code in (1, 2, 3, 4, 6, 11, 0xFF):
        answer(ExceptionResponse(function, code), 1, REGISTER_DATA, code, 0, 0)
# pymodbus 3.0's file-record response encoder writes a sub-response's reference type before its
# length, so the answers of function 20 are written here by the standard's layout and must read
# the same through pymodbus's response decoder and through the codec.
for count in (0, 1, 2, 60, 126):
    words = word_list(count)
    data = b"".join(w.to_bytes(2, "big") for w in words)
    body = bytes([len(data) + 2, len(data) + 1, 6]) + data
    decoded = ReadFileRecordResponse()
    decoded.decode(body)
    if [r.record_data for r in decoded.records] != [data]:
        sys.exit(f"pymodbus reads the file-record answer {body.hex()} differently: {decoded.records}")
    answer(decoded, 1, FILE_RECORD | REGISTER_DATA, 0, 0, count, words, raw=(bytes([20]) + body).hex())

tool = subprocess.run([sys.argv[1]], input="".join(c[0] + "\n" for c in commands), capture_output=True, text=True, check=True)
results = tool.stdout.splitlines()
if len(results) != len(commands):
    sys.exit(f"the tool answered {len(results)} lines to {len(commands)} commands")
failures = [(c, r) for c, r in zip(commands, results) if r != c[1]]
for (line, expected, what), result in failures[:20]:
    print(f"MISMATCH {what}\n  sent     {line[:200]}\n  expected {expected[:200]}\n  got      {result[:200]}")
print(f"{len(commands) - len(failures)} of {len(commands)} PDUs agree with pymodbus")
sys.exit(1 if failures else 0)
