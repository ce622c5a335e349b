-- Sondrel console-unit link: a dissector for Wireshark and tshark on TCP port 55901.
-- Cuts the byte stream into messages exactly as the console's receiver does (sync pair 0xA5 0xA5, u16
-- length of 5..1200 including the 6-byte header, u16 message id; after a bad length the hunt for the next
-- sync pair resumes behind the length), reassembles messages across TCP segments, and decodes every
-- message of the catalogue. Parameter names and display texts come from sondrel_params.lua beside this
-- file, generated from the console's model at build time.
--
-- Use: tshark -X lua_script:/path/to/sondrel.lua -r capture.pcap
--      (or copy sondrel.lua and sondrel_params.lua into Wireshark's personal Lua plugins folder)

local kPort = 55901
local kSync = 0xA5
local kMinLength, kMaxLength = 5, 1200

local here = (debug.getinfo(1, "S").source:match("^@(.*[/\\])")) or ""
local loaded, params = pcall(dofile, here .. "sondrel_params.lua")
if not loaded or type(params) ~= "table" then
    params = { processor = {}, globals = {} }
end

local sondrel = Proto("sondrel", "Sondrel console-unit link")

-- The catalogue: name and the direction(s) it travels.
local kMessages = {
    [0x0000] = { "NULL_MSG", "both" },
    [0x0001] = { "VERSION_REQ_MSG", "console to unit" },
    [0x0002] = { "VERSION_MSG", "unit to console" },
    [0x0014] = { "CONNECT_MSG", "both" },
    [0x0015] = { "PING_MSG", "both" },
    [0x1101] = { "METER_REQ_MSG", "console to unit" },
    [0x1102] = { "METER_MSG", "unit to console" },
    [0x1103] = { "METER_ACK_MSG", "console to unit" },
    [0x2000] = { "PSET_REQ_MSG", "console to unit" },
    [0x2001] = { "PSET_MSG", "both" },
    [0x2002] = { "PSET_SUM_MSG", "both" },
    [0x2003] = { "PSET_RENAME_MSG", "both" },
    [0x2004] = { "PSET_DELETE_MSG", "both" },
    [0x2005] = { "PSET_LOCK_MSG", "both" },
    [0x2007] = { "PSET_RECALL_MSG", "console to unit" },
    [0x3001] = { "GLOBALS_MSG", "both" },
    [0x4000] = { "SETTINGS_MSG", "both" },
    [0x4001] = { "SETTINGS_INFO_MSG", "both" },
    [0x5000] = { "SGMAP_VERSION_MSG", "both" },
}
local kMessageNames = {}
for id, m in pairs(kMessages) do
    kMessageNames[id] = m[1]
end

-- Global 0x8008 ("RemotePw") is the login checksum, a password equivalent. Wherever it travels (the login,
-- the globals, a settings or preset entry that names it) the dissector says only whether it is set, and no
-- item covers its bytes: PDML prints an item's bytes beside its text.
local kSecretId = 0x8008
local kSecretShown = "present (value not shown)"

local kLocks = { [0] = "unlocked", [1] = "locked", [2] = "factory locked", [3] = "fourth state" }
local kConnectResults = { [2] = "accepted", [3] = "rejected" }

local f = {
    message = ProtoField.string("sondrel.msg", "Message"),
    direction = ProtoField.string("sondrel.direction", "Direction"),
    catalogue_direction = ProtoField.string("sondrel.catalogue_direction", "Catalogue direction"),
    sync = ProtoField.uint16("sondrel.sync", "Sync", base.HEX),
    length = ProtoField.uint16("sondrel.length", "Length", base.DEC),
    id = ProtoField.uint16("sondrel.id", "Message id", base.HEX, kMessageNames),
    unknown = ProtoField.uint16("sondrel.unknown_id", "Unknown message id", base.HEX),
    garbage = ProtoField.bytes("sondrel.garbage", "Garbage between messages"),
    bad_header = ProtoField.bytes("sondrel.bad_header", "Header with an impossible length (skipped)"),
    malformed = ProtoField.string("sondrel.malformed", "Malformed"),
    body = ProtoField.bytes("sondrel.body", "Body"),

    connect_checksum = ProtoField.string("sondrel.connect.checksum", "Login checksum"),
    connect_result = ProtoField.uint16("sondrel.connect.result", "Login result", base.DEC, kConnectResults),

    version_major = ProtoField.uint16("sondrel.version.major", "Version major"),
    version_minor = ProtoField.uint16("sondrel.version.minor", "Version minor"),
    version_build = ProtoField.uint16("sondrel.version.build", "Version build"),
    version_text1 = ProtoField.string("sondrel.version.text1", "Text 1"),
    version_text2 = ProtoField.string("sondrel.version.text2", "Text 2"),
    version_text3 = ProtoField.string("sondrel.version.text3", "Text 3"),

    meter_seq = ProtoField.uint8("sondrel.meter.sequence", "Request sequence"),
    meter_tag = ProtoField.string("sondrel.meter.tag", "Tag"),
    meter_version = ProtoField.uint8("sondrel.meter.version", "Block version"),
    meter_temperature = ProtoField.string("sondrel.meter.temperature", "Temperature"),
    meter_status1 = ProtoField.uint8("sondrel.meter.status1", "Status flag 1"),
    meter_status2 = ProtoField.uint8("sondrel.meter.status2", "Status flag 2"),
    meter_processor = ProtoField.string("sondrel.meter.processor", "Processor"),
    meter_set1 = ProtoField.bytes("sondrel.meter.set1", "Set 1 level"),
    meter_set1_hold = ProtoField.bytes("sondrel.meter.set1_hold", "Set 1 hold"),
    meter_set2 = ProtoField.bytes("sondrel.meter.set2", "Set 2 level"),
    meter_set2_hold = ProtoField.bytes("sondrel.meter.set2_hold", "Set 2 hold"),
    meter_set3a = ProtoField.bytes("sondrel.meter.set3a", "Set 3a"),
    meter_set3b = ProtoField.bytes("sondrel.meter.set3b", "Set 3b"),
    meter_set4 = ProtoField.bytes("sondrel.meter.set4", "Set 4"),
    meter_set5 = ProtoField.uint8("sondrel.meter.set5", "Set 5"),

    slot = ProtoField.uint8("sondrel.slot", "Preset slot (0-based)"),
    part = ProtoField.uint8("sondrel.part", "Part"),
    parts = ProtoField.uint8("sondrel.parts", "Parts"),
    count = ProtoField.uint8("sondrel.count", "Entries"),
    processor = ProtoField.uint8("sondrel.processor", "Processor index"),
    delete_first = ProtoField.uint16("sondrel.delete.first", "First slot"),
    delete_count = ProtoField.uint16("sondrel.delete.count", "Slots"),
    lock_state = ProtoField.uint8("sondrel.lock", "Lock state", base.DEC, kLocks),
    recall_slot = ProtoField.uint16("sondrel.recall.slot", "Preset slot (0-based)"),
    recall_processor = ProtoField.uint16("sondrel.recall.processor", "Processor index"),
    sgmap_version = ProtoField.uint16("sondrel.sgmap_version", "Map version"),
    name = ProtoField.string("sondrel.name", "Name"),

    param_id = ProtoField.uint16("sondrel.param.id", "Parameter id", base.HEX),
    param_name = ProtoField.string("sondrel.param.name", "Parameter"),
    param_value = ProtoField.string("sondrel.param.value", "Value"),
    param_text = ProtoField.string("sondrel.param.text", "Display text"),

    sum_slot = ProtoField.uint8("sondrel.summary.slot", "Preset slot (0-based)"),
    sum_name = ProtoField.string("sondrel.summary.name", "Name"),
    sum_used = ProtoField.uint8("sondrel.summary.used", "Used"),
    sum_lock = ProtoField.uint8("sondrel.summary.lock", "Lock", base.DEC, kLocks),
    sum_crc_main = ProtoField.uint32("sondrel.summary.crc_main", "crc_main", base.HEX),
    sum_crc_follow_io = ProtoField.uint32("sondrel.summary.crc_follow_io", "crc_follow_io", base.HEX),
    sum_crc_secret = ProtoField.uint32("sondrel.summary.crc_secret", "crc_secret", base.HEX),
    sum_crc_unit = ProtoField.uint32("sondrel.summary.crc_unit", "crc_unit", base.HEX),
    sum_num_main = ProtoField.uint16("sondrel.summary.num_main", "num_main"),
    sum_num_follow_io = ProtoField.uint16("sondrel.summary.num_follow_io", "num_follow_io"),
    sum_num_secret = ProtoField.uint16("sondrel.summary.num_secret", "num_secret"),
    sum_num_unit = ProtoField.uint16("sondrel.summary.num_unit", "num_unit"),
    sum_unit_word1 = ProtoField.uint32("sondrel.summary.unit_word1", "unit_word1", base.HEX),
    sum_unit_word2 = ProtoField.uint32("sondrel.summary.unit_word2", "unit_word2", base.HEX),
    sum_opaque_a = ProtoField.bytes("sondrel.summary.opaque_a", "opaque_a (complemented on the wire)"),
    sum_opaque_b = ProtoField.bytes("sondrel.summary.opaque_b", "opaque_b (complemented on the wire)"),
    sum_sg_flag = ProtoField.int16("sondrel.summary.sg_flag", "sg_flag"),
    sum_sg_kind = ProtoField.string("sondrel.summary.sg_kind", "Preset type"),
}
local field_list = {}
for _, field in pairs(f) do
    field_list[#field_list + 1] = field
end
sondrel.fields = field_list

local function processor_letter(index)
    if index >= 0 and index < 8 then
        return string.char(65 + index)
    end
    return "?" .. index
end

-- NUL-padded text; a field filled to its size has no terminator.
local function padded_text(range)
    local raw = range:raw()
    local nul = raw:find("\0", 1, true)
    if nul then
        raw = raw:sub(1, nul - 1)
    end
    return raw
end

-- The display text of a wire value, as the console shows it: the text of the raw value whose wire value
-- is nearest (floats) or equal (integers and flags).
local function display_text(p, value)
    if not p or not p.wire then
        return nil
    end
    local best, best_distance = nil, nil
    for i, w in ipairs(p.wire) do
        local d = math.abs(w - value)
        if not best_distance or d < best_distance then
            best, best_distance = i, d
        end
    end
    if p.type ~= "float" and best_distance ~= 0 then
        return nil
    end
    return best and p.texts[best]
end

local function add_secret_entry(tree, range, p)
    local set = range(4, 4):le_uint() ~= 0
    local shown = set and kSecretShown or "absent (no password)"
    local name = p and p.name or "(unknown parameter)"
    local t = tree:add(sondrel, range(0, 4), string.format("0x%04X %s = %s", kSecretId, name, shown))
    t:add_le(f.param_id, range(0, 2))
    t:add(f.param_name, range(0, 2), name)
    t:add(f.param_value, shown)
end

local function add_entry(tree, range, table_name)
    local id = range(0, 2):le_uint()
    local p = params[table_name][id]
    if id == kSecretId then
        return add_secret_entry(tree, range, p)
    end
    local value_range = range(4, 4)
    local value, value_text
    if p and p.type == "float" then
        value = value_range:le_float()
        value_text = string.format("%g", value)
    elseif p and p.type == "bool" then
        value = value_range:le_uint() ~= 0 and 1 or 0
        value_text = tostring(value)
    else
        value = value_range:le_int()
        value_text = tostring(value)
    end
    local text = display_text(p, value)
    local label = string.format("0x%04X %s = %s", id, p and p.name or "(unknown parameter)", text or value_text)
    local t = tree:add(sondrel, range, label)
    t:add_le(f.param_id, range(0, 2))
    t:add(f.param_name, range(0, 2), p and p.name or "(unknown parameter)")
    t:add(f.param_value, value_range, value_text)
    if text then
        t:add(f.param_text, value_range, text)
    end
end

-- Parameter entries from offset, as many as count says and the message holds.
local function add_entries(tree, tvb, offset, count, table_name)
    local fit = math.floor((tvb:len() - offset) / 8)
    if count > fit then
        tree:add(f.malformed, tvb(0, 0), string.format("entry count %d, room for %d", count, fit))
        count = fit
    end
    for i = 0, count - 1 do
        add_entry(tree, tvb(offset + 8 * i, 8), table_name)
    end
end

local function sg_kind(flag)
    if flag == 0 then
        return "legacy preset"
    elseif flag == -1 then
        return "factory preset"
    elseif flag == -2 then
        return "tweaked with the full editor"
    elseif flag >= 1 and flag <= 4095 then
        return "map version " .. flag .. " of the reduced editor"
    end
    return "unknown"
end

local function add_summary(tree, range, label)
    local name = padded_text(range(1, 40))
    local t = tree:add(sondrel, range, string.format("%s %d \"%s\"", label, range(0, 1):uint(), name))
    t:add(f.sum_slot, range(0, 1))
    t:add(f.sum_name, range(1, 40), name)
    t:add(f.sum_used, range(41, 1))
    t:add(f.sum_lock, range(42, 1))
    t:add_le(f.sum_crc_main, range(44, 4))
    t:add_le(f.sum_crc_follow_io, range(48, 4))
    t:add_le(f.sum_crc_secret, range(52, 4))
    t:add_le(f.sum_crc_unit, range(56, 4))
    t:add_le(f.sum_num_main, range(60, 2))
    t:add_le(f.sum_num_follow_io, range(62, 2))
    t:add_le(f.sum_num_secret, range(64, 2))
    t:add_le(f.sum_num_unit, range(66, 2))
    t:add_le(f.sum_unit_word1, range(68, 4))
    t:add_le(f.sum_unit_word2, range(72, 4))
    t:add(f.sum_opaque_a, range(76, 40))
    t:add(f.sum_opaque_b, range(116, 40))
    local flag = range(156, 2):le_int()
    t:add_le(f.sum_sg_flag, range(156, 2))
    t:add(f.sum_sg_kind, range(156, 2), sg_kind(flag))
end

-- Body decoders by message id: (tvb of the whole message, tree, from_unit) -> short info text or nil.
-- Each states the length it needs; a shorter message is reported malformed, never read beyond its end.
local decoders = {}

decoders[0x0014] = function(tvb, tree, from_unit)
    if from_unit then
        if tvb:len() < 8 then
            return nil, 8
        end
        tree:add_le(f.connect_result, tvb(6, 2))
        return kConnectResults[tvb(6, 2):le_uint()] or "result " .. tvb(6, 2):le_uint()
    end
    if tvb:len() < 12 then
        return nil, 12
    end
    -- The capture holds the checksum; the dissector does not repeat it.
    local checksum = tvb(8, 4):le_uint()
    local shown = checksum == 0xFFFFFFFF and "none (no device entry selected)" or kSecretShown
    tree:add(f.connect_checksum, shown)
    return "login"
end

decoders[0x0002] = function(tvb, tree)
    -- The console reads the first 116 bytes; a shorter message reads as zeros where it ends.
    if tvb:len() < 12 then
        return nil, 12
    end
    tree:add_le(f.version_major, tvb(6, 2))
    tree:add_le(f.version_minor, tvb(8, 2))
    tree:add_le(f.version_build, tvb(10, 2))
    local texts = { { f.version_text1, 12 }, { f.version_text2, 44 }, { f.version_text3, 76 } }
    for _, t in ipairs(texts) do
        if tvb:len() >= t[2] + 32 then
            tree:add(t[1], tvb(t[2], 32), padded_text(tvb(t[2], 32)))
        end
    end
    return string.format("%d.%d.%d", tvb(6, 2):le_uint(), tvb(8, 2):le_uint(), tvb(10, 2):le_uint())
end

decoders[0x1101] = function(tvb, tree)
    if tvb:len() < 7 then
        return nil, 7
    end
    tree:add(f.meter_seq, tvb(6, 1))
    return "sequence " .. tvb(6, 1):uint()
end

decoders[0x1102] = function(tvb, tree)
    if tvb:len() < 8 + 196 then
        return nil, 8 + 196
    end
    local block = tree:add(sondrel, tvb(8, 196), "Meter block")
    block:add(f.meter_tag, tvb(8, 16), tvb(8, 16):string())
    block:add(f.meter_version, tvb(24, 1))
    local tenths = tvb(28, 2):le_uint()
    local temperature = string.format("%d.%d C", math.floor(tenths / 10), tenths % 10)
    block:add(f.meter_temperature, tvb(28, 2), temperature)
    block:add(f.meter_status1, tvb(32, 1))
    block:add(f.meter_status2, tvb(33, 1))
    for p = 0, 7 do
        local t = block:add(f.meter_processor, tvb(8 + 28 + 2 * p, 2), processor_letter(p))
        t:add(f.meter_set1, tvb(8 + 28 + 2 * p, 2))
        t:add(f.meter_set1_hold, tvb(8 + 44 + 2 * p, 2))
        t:add(f.meter_set2, tvb(8 + 60 + 2 * p, 2))
        t:add(f.meter_set2_hold, tvb(8 + 76 + 2 * p, 2))
        t:add(f.meter_set3a, tvb(8 + 116 + 3 * p, 3))
        t:add(f.meter_set3b, tvb(8 + 140 + 3 * p, 3))
        t:add(f.meter_set4, tvb(8 + 164 + 3 * p, 3))
        t:add(f.meter_set5, tvb(8 + 188 + p, 1))
    end
    local tag_ok = tvb(8, 16):string() == "88KORL8METERMSG_" and tvb(24, 1):uint() == 3
    return temperature .. (tag_ok and "" or ", wrong tag or version: the console drops it")
end

decoders[0x2000] = function(tvb, tree)
    if tvb:len() < 7 then
        return nil, 7
    end
    tree:add(f.slot, tvb(6, 1))
    return "slot " .. (tvb(6, 1):uint() + 1)
end

decoders[0x2001] = function(tvb, tree)
    if tvb:len() < 12 then
        return nil, 12
    end
    tree:add(f.slot, tvb(8, 1))
    tree:add(f.part, tvb(9, 1))
    tree:add(f.parts, tvb(10, 1))
    tree:add(f.count, tvb(11, 1))
    add_entries(tree, tvb, 12, tvb(11, 1):uint(), "processor")
    return string.format("slot %d part %d/%d, %d entries", tvb(8, 1):uint() + 1, tvb(9, 1):uint(),
        tvb(10, 1):uint(), tvb(11, 1):uint())
end

decoders[0x2002] = function(tvb, tree)
    if tvb:len() < 8 then
        return nil, 8
    end
    local count = tvb(7, 1):uint()
    tree:add(f.count, tvb(7, 1))
    local fit = math.floor((tvb:len() - 8) / 160)
    if count > fit then
        tree:add(f.malformed, tvb(7, 1), string.format("entry count %d, room for %d", count, fit))
        count = fit
    end
    for i = 0, count - 1 do
        add_summary(tree, tvb(8 + 160 * i, 160), "Summary of slot")
    end
    return count .. " summaries"
end

decoders[0x2003] = function(tvb, tree)
    if tvb:len() < 47 then
        return nil, 47
    end
    tree:add(f.slot, tvb(6, 1))
    local name = padded_text(tvb(7, 40))
    tree:add(f.name, tvb(7, 40), name)
    return string.format("slot %d \"%s\"", tvb(6, 1):uint() + 1, name)
end

decoders[0x2004] = function(tvb, tree)
    if tvb:len() < 10 then
        return nil, 10
    end
    tree:add_le(f.delete_first, tvb(6, 2))
    tree:add_le(f.delete_count, tvb(8, 2))
    return string.format("%d slots from %d", tvb(8, 2):le_uint(), tvb(6, 2):le_uint() + 1)
end

decoders[0x2005] = function(tvb, tree)
    if tvb:len() < 8 then
        return nil, 8
    end
    tree:add(f.slot, tvb(6, 1))
    tree:add(f.lock_state, tvb(7, 1))
    return string.format("slot %d %s", tvb(6, 1):uint() + 1, kLocks[tvb(7, 1):uint()] or "?")
end

decoders[0x2007] = function(tvb, tree)
    if tvb:len() < 12 then
        return nil, 12
    end
    tree:add_le(f.recall_slot, tvb(8, 2))
    tree:add_le(f.recall_processor, tvb(10, 2))
    return string.format("slot %d into %s", tvb(8, 2):le_uint() + 1, processor_letter(tvb(10, 2):le_uint()))
end

decoders[0x3001] = function(tvb, tree)
    if tvb:len() < 8 then
        return nil, 8
    end
    tree:add(f.count, tvb(7, 1))
    add_entries(tree, tvb, 8, tvb(7, 1):uint(), "globals")
    return tvb(7, 1):uint() .. " entries"
end

decoders[0x4000] = function(tvb, tree)
    if tvb:len() < 8 then
        return nil, 8
    end
    tree:add(f.processor, tvb(6, 1))
    tree:add(f.count, tvb(7, 1))
    add_entries(tree, tvb, 8, tvb(7, 1):uint(), "processor")
    return string.format("processor %s, %d entries", processor_letter(tvb(6, 1):uint()), tvb(7, 1):uint())
end

decoders[0x4001] = function(tvb, tree)
    if tvb:len() < 168 then
        return nil, 168
    end
    tree:add(f.processor, tvb(6, 1))
    add_summary(tree, tvb(8, 160), "Loaded preset, entry")
    return string.format("processor %s \"%s\"", processor_letter(tvb(6, 1):uint()), padded_text(tvb(9, 40)))
end

decoders[0x5000] = function(tvb, tree)
    if tvb:len() < 10 then
        return nil, 10
    end
    tree:add_le(f.sgmap_version, tvb(8, 2))
    return "version " .. tvb(8, 2):le_uint()
end

-- One whole message (header included): its subtree and a summary for the Info column.
local function dissect_message(tvb, tree, from_unit)
    local length = tvb:len()
    local id = length >= 6 and tvb(4, 2):le_uint() or tvb(4, 1):uint()
    local known = kMessages[id]
    local name = known and known[1] or string.format("unknown id 0x%04X", id)
    local t = tree:add(sondrel, tvb(), "Sondrel " .. name)
    -- These cover the id only: over the body they would print a login checksum in PDML.
    local id_range = tvb(4, length >= 6 and 2 or 1)
    t:add(f.message, id_range, known and known[1] or "UNKNOWN")
    t:add(f.direction, id_range, from_unit and "unit to console" or "console to unit")
    if known then
        t:add(f.catalogue_direction, id_range, known[2])
    end
    t:add_le(f.sync, tvb(0, 2))
    t:add_le(f.length, tvb(2, 2))
    if length >= 6 then
        t:add_le(f.id, tvb(4, 2))
    end
    if not known then
        t:add_le(f.unknown, tvb(4, length >= 6 and 2 or 1), id)
        if length > 6 then
            t:add(f.body, tvb(6, length - 6))
        end
        return name
    end
    local decode = decoders[id]
    if not decode then
        return name
    end
    local ok, info, needed = pcall(decode, tvb, t, from_unit)
    if not ok then
        t:add(f.malformed, tvb(), tostring(info))
        return name .. " (malformed)"
    end
    if needed then
        t:add(f.malformed, tvb(), string.format("%d bytes, the body needs %d", length, needed))
        return name .. " (short)"
    end
    return info and (name .. " (" .. info .. ")") or name
end

local function add_garbage(tree, tvb, offset, count)
    if count > 0 then
        tree:add(f.garbage, tvb(offset, count))
    end
end

function sondrel.dissector(tvb, pinfo, tree)
    local total = tvb:len()
    local from_unit = pinfo.src_port == kPort
    local infos = {}
    local offset = 0
    while offset < total do
        -- Hunt for the sync pair as the receiver does.
        local sync = nil
        for i = offset, total - 2 do
            if tvb(i, 1):uint() == kSync and tvb(i + 1, 1):uint() == kSync then
                sync = i
                break
            end
        end
        if not sync then
            if tvb(total - 1, 1):uint() == kSync then
                -- A lone sync byte at the end may begin a message in the next segment.
                add_garbage(tree, tvb, offset, total - 1 - offset)
                pinfo.desegment_offset = total - 1
                pinfo.desegment_len = DESEGMENT_ONE_MORE_SEGMENT
                break
            end
            add_garbage(tree, tvb, offset, total - offset)
            infos[#infos + 1] = "garbage"
            offset = total
            break
        end
        if sync > offset then
            add_garbage(tree, tvb, offset, sync - offset)
            infos[#infos + 1] = "garbage"
        end
        offset = sync
        if total - offset < 4 then
            pinfo.desegment_offset = offset
            pinfo.desegment_len = DESEGMENT_ONE_MORE_SEGMENT
            break
        end
        local length = tvb(offset + 2, 2):le_uint()
        if length < kMinLength or length > kMaxLength then
            -- The receiver drops the header and hunts again from the byte after the length.
            tree:add(f.bad_header, tvb(offset, 4))
            infos[#infos + 1] = "bad length " .. length
            offset = offset + 4
        elseif total - offset < length then
            pinfo.desegment_offset = offset
            pinfo.desegment_len = length - (total - offset)
            break
        else
            infos[#infos + 1] = dissect_message(tvb(offset, length):tvb(), tree, from_unit)
            offset = offset + length
        end
    end
    if #infos > 0 then
        -- A segment that completes a reassembled message is dissected twice (the message, then the rest):
        -- the second call adds to what the first wrote.
        local text = table.concat(infos, ", ")
        if tostring(pinfo.cols.protocol) == "SONDREL" then
            pinfo.cols.info:append(", " .. text)
        else
            pinfo.cols.protocol = "SONDREL"
            pinfo.cols.info = text
        end
    end
    return total
end

DissectorTable.get("tcp.port"):add(kPort, sondrel)
