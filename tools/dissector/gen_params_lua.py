#!/usr/bin/env python3
"""Writes the dissector's parameter tables (sondrel_params.lua) from the console's own model.

Runs `sondrel-tool params --json --all-texts` and turns each parameter into a Lua table entry keyed by its
id: name, type, and for every raw value the value that travels on the wire and its display text.
Usage: gen_params_lua.py SONDREL_TOOL OUTPUT.lua
"""
import json
import os
import subprocess
import sys


def lua_string(text):
    out = ['"']
    for ch in text:
        code = ord(ch)
        if ch in '"\\':
            out.append('\\' + ch)
        elif code < 0x20 or code > 0x7E:
            # Lua strings are bytes: the model's texts are Latin-1.
            out.append('\\%03d' % (code & 0xFF))
        else:
            out.append(ch)
    out.append('"')
    return ''.join(out)


def lua_number(value):
    return repr(float(value)) if isinstance(value, float) else str(int(value))


def table(entries):
    lines = []
    for p in entries:
        parts = ['name = %s' % lua_string(p['name']), 'type = "%s"' % p['type']]
        if 'wire' in p:
            parts.append('wire = {%s}' % ', '.join(lua_number(v) for v in p['wire']))
            parts.append('texts = {%s}' % ', '.join(lua_string(t) for t in p['texts']))
        lines.append('    [%d] = {%s},' % (p['id'], ', '.join(parts)))
    return '\n'.join(lines)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    tool, output = sys.argv[1], sys.argv[2]
    model = json.loads(subprocess.run([tool, 'params', '--json', '--all-texts'], check=True,
                                      stdout=subprocess.PIPE).stdout.decode('latin-1'))
    text = ('-- Generated at build time from sondrel-tool params --json --all-texts; do not edit.\n'
            'return {\n  processor = {\n%s\n  },\n  globals = {\n%s\n  },\n}\n'
            % (table(model['processor']), table(model['globals'])))
    temp = output + '.tmp'
    with open(temp, 'w', encoding='latin-1') as f:
        f.write(text)
    os.replace(temp, output)


if __name__ == '__main__':
    main()
