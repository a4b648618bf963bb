# Encrypts an .xlsx with a password as Office does (ECMA-376 agile or standard encryption) into a
# compound file holding "EncryptionInfo" and "EncryptedPackage", or an .xls with RC4 CryptoAPI;
# msoffcrypto-tool then decrypts it
# as the independent reader. Run with the system's python3:
# make_protected.py IN OUT PASSWORD agile|standard [ROUNDS of the agile key derivation, 100000]
# make_protected.py IN.xls OUT.xls PASSWORD rc4-cryptoapi (the RC4 CryptoAPI form of Excel 2002 and later)
import base64
import hashlib
import hmac
import os
import struct
import sys

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes


def aes(key, data, iv=None):
    mode = modes.CBC(iv) if iv is not None else modes.ECB()
    encryptor = Cipher(algorithms.AES(key), mode).encryptor()
    return encryptor.update(data) + encryptor.finalize()


def pad(data, size=16):
    return data + b"\0" * (-len(data) % size)


def agile(package, password, spin):
    sha = lambda data: hashlib.sha512(data).digest()
    key_salt, data_salt = os.urandom(16), os.urandom(16)
    secret, verifier, hmac_key = os.urandom(32), os.urandom(16), os.urandom(64)
    h = sha(key_salt + password.encode("utf-16-le"))
    for i in range(spin):
        h = sha(struct.pack("<I", i) + h)
    block = lambda b: sha(h + bytes(b))[:32]
    encrypted = struct.pack("<Q", len(package))
    for index in range(0, (len(package) + 4095) // 4096):
        iv = sha(data_salt + struct.pack("<I", index))[:16]
        encrypted += aes(secret, pad(package[index * 4096:(index + 1) * 4096]), iv)
    iv_for = lambda b: sha(data_salt + bytes(b))[:16]
    hmac_value = hmac.new(hmac_key, encrypted, hashlib.sha512).digest()
    b64 = lambda data: base64.b64encode(data).decode()
    key_data = ('saltSize="16" blockSize="16" keyBits="256" hashSize="64" cipherAlgorithm="AES" '
                'cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512"')
    xml = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
           '<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" '
           'xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password">'
           f'<keyData {key_data} saltValue="{b64(data_salt)}"/>'
           f'<dataIntegrity encryptedHmacKey="{b64(aes(secret, hmac_key, iv_for([0x5f, 0xb2, 0xad, 0x01, 0x0c, 0xb9, 0xe1, 0xf6])))}" '
           f'encryptedHmacValue="{b64(aes(secret, hmac_value, iv_for([0xa0, 0x67, 0x7f, 0x02, 0xb2, 0x2c, 0x84, 0x33])))}"/>'
           '<keyEncryptors><keyEncryptor uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password">'
           f'<p:encryptedKey spinCount="{spin}" {key_data} saltValue="{b64(key_salt)}" '
           f'encryptedVerifierHashInput="{b64(aes(block([0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79]), verifier, key_salt))}" '
           f'encryptedVerifierHashValue="{b64(aes(block([0xd7, 0xaa, 0x0f, 0x6d, 0x30, 0x61, 0x34, 0x4e]), sha(verifier), key_salt))}" '
           f'encryptedKeyValue="{b64(aes(block([0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6]), secret, key_salt))}"/>'
           '</keyEncryptor></keyEncryptors></encryption>')
    return struct.pack("<HHI", 4, 4, 0x40) + xml.encode(), encrypted


def standard(package, password):
    sha = lambda data: hashlib.sha1(data).digest()
    salt, verifier = os.urandom(16), os.urandom(16)
    h = sha(salt + password.encode("utf-16-le"))
    for i in range(50000):
        h = sha(struct.pack("<I", i) + h)
    final = sha(h + struct.pack("<I", 0))
    x1 = sha(bytes(b ^ 0x36 for b in final) + b"\x36" * 44)
    x2 = sha(bytes(b ^ 0x5C for b in final) + b"\x5c" * 44)
    key = (x1 + x2)[:16]
    csp = "Microsoft Enhanced RSA and AES Cryptographic Provider\0".encode("utf-16-le")
    header = struct.pack("<IIIIIIII", 0x24, 0, 0x660E, 0x8004, 128, 0x18, 0, 0) + csp
    info = struct.pack("<HHI", 4, 2, 0x24) + struct.pack("<I", len(header)) + header
    info += struct.pack("<I", 16) + salt + aes(key, verifier) + struct.pack("<I", 20) + aes(key, pad(sha(verifier), 32))
    return info, struct.pack("<Q", len(package)) + aes(key, pad(package))


def rc4(key, data):
    state, j = list(range(256)), 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) & 0xFF
        state[i], state[j] = state[j], state[i]
    out, i, j = bytearray(), 0, 0
    for byte in data:
        i = (i + 1) & 0xFF
        j = (j + state[i]) & 0xFF
        state[i], state[j] = state[j], state[i]
        out.append(byte ^ state[(state[i] + state[j]) & 0xFF])
    return bytes(out)


def rc4_cryptoapi(workbook, password):
    """The .xls workbook stream with a FILEPASS record of RC4 CryptoAPI after its first BOF."""
    sha = lambda data: hashlib.sha1(data).digest()
    salt, verifier = os.urandom(16), os.urandom(16)
    base = sha(salt + password.encode("utf-16-le"))
    block_key = lambda block: sha(base + struct.pack("<I", block))[:16]
    sealed = rc4(block_key(0), verifier + sha(verifier))
    csp = "Microsoft Enhanced Cryptographic Provider v1.0\0".encode("utf-16-le")
    header = struct.pack("<IIIIIIII", 0x04, 0, 0x6801, 0x8004, 128, 1, 0, 0) + csp
    body = (struct.pack("<HHHI", 1, 4, 2, 0x04) + struct.pack("<I", len(header)) + header + struct.pack("<I", 16) + salt +
            sealed[:16] + struct.pack("<I", 20) + sealed[16:])
    records, at = [], 0
    while at + 4 <= len(workbook):
        kind, size = struct.unpack("<HH", workbook[at:at + 4])
        records.append([kind, bytearray(workbook[at + 4:at + 4 + size])])
        at += 4 + size
    records.insert(1, [0x002F, bytearray(body)])
    shift = 4 + len(body)
    for record in records:
        if record[0] == 0x0085:
            record[1][0:4] = struct.pack("<I", struct.unpack("<I", bytes(record[1][0:4]))[0] + shift)
    stream, plain_from = bytearray(), {}
    for kind, data in records:
        stream += struct.pack("<HH", kind, len(data))
        start = len(stream)
        stream += data
        if kind in (0x0809, 0x002F, 0x00E1, 0x0194, 0x0195, 0x0196, 0x0138) or start <= len(records[0][1]) + 4:
            continue
        skip = 4 if kind == 0x0085 else 0
        for position in range(start + skip, start + len(data)):
            plain_from[position] = True
    # Each 1024-byte block has its own key; the key stream runs over every position of the block.
    for block in range(0, (len(stream) + 1023) // 1024):
        stream_key = rc4(block_key(block), bytes(1024))
        for offset in range(1024):
            position = block * 1024 + offset
            if position < len(stream) and plain_from.get(position):
                stream[position] ^= stream_key[offset]
    return bytes(stream)


def compound_file(streams):
    """A version-3 compound file of the named streams, small ones in the mini stream."""
    sector, mini, cutoff = 512, 64, 4096
    free, end, fat_mark = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD
    sectors, fat = [], []

    def chain(data, size, table, store):
        start = len(store)
        count = max(1, (len(data) + size - 1) // size)
        for n in range(count):
            store.append(data[n * size:(n + 1) * size].ljust(size, b"\0"))
            table.append(start + n + 1 if n + 1 < count else end)
        return start

    mini_store, minifat, entries = [], [], []
    for name, data in streams:
        if len(data) < cutoff:
            entries.append((name, chain(data, mini, minifat, mini_store), len(data)))
        else:
            entries.append((name, chain(data, sector, fat, sectors), len(data)))
    mini_stream = b"".join(mini_store)
    root_start = chain(mini_stream, sector, fat, sectors) if mini_stream else end
    minifat_start = chain(b"".join(struct.pack("<I", v) for v in minifat), sector, fat, sectors)

    def entry(name, kind, start, size, left=free, right=free, child=free):
        encoded = (name + "\0").encode("utf-16-le")
        return (encoded.ljust(64, b"\0") + struct.pack("<HBBIII", len(encoded), kind, 1, left, right, child) +
                b"\0" * 16 + b"\0" * 4 + b"\0" * 16 + struct.pack("<IQ", start, size))

    # Siblings form a tree ordered by name length, then by upper-case name; here a simple chain.
    order = sorted(range(len(entries)), key=lambda i: (len(entries[i][0]), entries[i][0].upper()))
    directory = [entry("Root Entry", 5, root_start, len(mini_stream), child=order[0] + 1)]
    for position, i in enumerate(order):
        name, start, size = entries[i]
        right = order[position + 1] + 1 if position + 1 < len(order) else free
        directory.append(entry(name, 2, start, size, right=right))
    directory_start = chain(b"".join(directory), sector, fat, sectors)
    # The FAT covers the sectors above and its own.
    fat_sectors = 1
    while (len(fat) + fat_sectors) > fat_sectors * (sector // 4):
        fat_sectors += 1
    fat_start = len(sectors)
    fat += [fat_mark] * fat_sectors
    fat += [free] * (fat_sectors * (sector // 4) - len(fat))
    table = b"".join(struct.pack("<I", v) for v in fat)
    for n in range(fat_sectors):
        sectors.append(table[n * sector:(n + 1) * sector])
    difat = [fat_start + n for n in range(fat_sectors)] + [free] * (109 - fat_sectors)
    header = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) +
              b"\0" * 6 + struct.pack("<IIIIIIIII", 0, fat_sectors, directory_start, 0, cutoff, minifat_start,
                                      1, end, 0) + b"".join(struct.pack("<I", v) for v in difat))
    return header + b"".join(sectors)


source, target, password, method = sys.argv[1:5]
if method == "rc4-cryptoapi":
    import olefile
    workbook = olefile.OleFileIO(source).openstream("Workbook").read()
    open(target, "wb").write(compound_file([("Workbook", rc4_cryptoapi(workbook, password))]))
    sys.exit(0)
package = open(source, "rb").read()
rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 100000
info, encrypted = agile(package, password, rounds) if method == "agile" else standard(package, password)
open(target, "wb").write(compound_file([("EncryptionInfo", info), ("EncryptedPackage", encrypted)]))
