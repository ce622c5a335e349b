// The capture dissector under tshark: one synthetic capture of a console talking to the stand-in unit's
// own session code (login, the initial picture, meters, a preset read cut into three segments, two
// messages in one segment, garbage and an unknown id, a settings message naming the password global),
// decoded field by field, and searched for the password's check value in every output format.
#include "tcCaptureWriter.h"

#include "base/tcLe.h"
#include "link/tcMessages.h"
#include "link/tcWire.h"
#include "model/tcParamDesc.h"
#include "sim/tcUnitSession.h"
#include "sim/tcUnitState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tcBytes = std::vector<uint8_t>;
constexpr uint32_t kSecretCrc = 0x5CA2E8E5; // CRC-32 of "secret"
const std::string kDissector = std::string(SONDREL_STAGE_DIR) + "/dissector/sondrel.lua";

// Collects the unit session's frames.
struct tcFrames : tcUnitOutput
{
    std::vector<tcBytes> frames;
    void send_frame(const uint8_t* frame, int length, bool) override
    {
        frames.emplace_back(frame, frame + length);
    }
    tcBytes take_all()
    {
        tcBytes all;
        for (const tcBytes& f : frames)
            all.insert(all.end(), f.begin(), f.end());
        frames.clear();
        return all;
    }
};

tcBytes frame_bytes(tcFrame& f, int length)
{
    f.finish(length);
    return tcBytes(f.data(), f.data() + length);
}

// Cuts every 1448 bytes, as a link with the usual segment size would.
std::vector<size_t> every_segment(size_t size)
{
    std::vector<size_t> cuts;
    for (size_t at = 1448; at < size; at += 1448)
        cuts.push_back(at);
    return cuts;
}

std::string run(const std::string& command)
{
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), p)) > 0)
        out.append(buf, n);
    ::pclose(p);
    return out;
}

std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        parts.push_back(part);
    return parts;
}

const char* const kFields[] = {
    "sondrel.msg",
    "sondrel.connect.checksum",
    "sondrel.connect.result",
    "sondrel.summary.slot",
    "sondrel.summary.name",
    "sondrel.summary.sg_flag",
    "sondrel.param.id",
    "sondrel.param.name",
    "sondrel.param.text",
    "sondrel.slot",
    "sondrel.part",
    "sondrel.parts",
    "sondrel.count",
    "sondrel.processor",
    "sondrel.meter.tag",
    "sondrel.meter.version",
    "sondrel.meter.temperature",
    "sondrel.meter.status1",
    "sondrel.meter.status2",
    "sondrel.meter.set5",
    "sondrel.garbage",
    "sondrel.bad_header",
    "sondrel.unknown_id",
    "sondrel.version.major",
    "sondrel.version.text1",
    "sondrel.direction",
    "sondrel.param.value",
};

class DissectorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char dir[] = "/tmp/sondrel-dissector-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        s_dir = dir;
        write_capture(s_dir + "/link.pcap");
        std::string tshark = "tshark -n -r " + s_dir + "/link.pcap -X lua_script:" + kDissector;
        std::string fields = " -T fields -E occurrence=a -E aggregator='|'";
        for (const char* f : kFields)
            fields += std::string(" -e ") + f;
        s_errors = run(tshark + " -T fields -e frame.number 2>&1 >/dev/null");
        for (const std::string& line : split(run(tshark + fields + " 2>/dev/null"), '\n')) {
            std::vector<std::string> columns = split(line, '\t');
            std::map<std::string, std::vector<std::string>> packet;
            for (size_t i = 0; i < std::size(kFields) && i < columns.size(); ++i)
                if (!columns[i].empty())
                    packet[kFields[i]] = split(columns[i], '|');
            s_packets.push_back(packet);
        }
        s_verbose = run(tshark + " -V 2>/dev/null");
        s_pdml = run(tshark + " -T pdml 2>/dev/null");
        s_json = run(tshark + " -T json 2>/dev/null");
    }
    static void TearDownTestSuite()
    {
        if (!std::getenv("SONDREL_KEEP_CAPTURE"))
            std::remove((s_dir + "/link.pcap").c_str());
        ::rmdir(s_dir.c_str());
    }

    // Every value of a field over the whole capture.
    static std::vector<std::string> all(const std::string& field)
    {
        std::vector<std::string> values;
        for (auto& p : s_packets) {
            auto it = p.find(field);
            if (it != p.end())
                values.insert(values.end(), it->second.begin(), it->second.end());
        }
        return values;
    }
    static int count(const std::string& field, const std::string& value)
    {
        std::vector<std::string> v = all(field);
        return static_cast<int>(std::count(v.begin(), v.end(), value));
    }
    // The packet whose messages are exactly these, in order; nullptr when there is none.
    static const std::map<std::string, std::vector<std::string>>*
    packet_with(const std::vector<std::string>& msgs)
    {
        for (auto& p : s_packets) {
            auto it = p.find("sondrel.msg");
            if (it != p.end() && it->second == msgs)
                return &p;
        }
        return nullptr;
    }

    static void write_capture(const std::string& path)
    {
        tcUnitState state;
        state.set_password_checksum(kSecretCrc);
        tcFrames out;
        tcUnitSession session(state, out, tcUnitBehaviour{});
        tcCaptureWriter cap(path);
        auto console = [&](tcBytes bytes, std::vector<size_t> cuts = {}) {
            session.receive(bytes.data(), static_cast<int>(bytes.size()));
            cap.send(true, bytes, cuts);
        };

        // Login and the picture, in the usual segment size.
        tcFrame connect(CONNECT_MSG);
        connect.put32(kConnectChecksumOffset, kSecretCrc);
        console(frame_bytes(connect, kConnectMsgLength));
        tcBytes picture = out.take_all();
        cap.send(false, picture, every_segment(picture.size()));
        s_input_gain_a = state.processor(0).current_text(0x0102).c_str();

        // Meters: the request, then one block.
        tcFrame meters(METER_REQ_MSG);
        meters[kMeterSeqOffset] = 1;
        console(frame_bytes(meters, kMeterReqMsgLength));
        out.take_all();
        session.send_meter_block(2.5);
        tcBytes block = out.take_all();
        s_meter_block = tcBytes(block.begin() + 8, block.begin() + 8 + 196);
        cap.send(false, block);

        // One preset read; the answer cut inside the header and inside an entry.
        tcFrame req(PSET_REQ_MSG);
        req[kPsetReqSlotOffset] = 0;
        console(frame_bytes(req, kPsetReqMsgLength));
        tcBytes preset = out.take_all();
        cap.send(false, preset, {3, 501});

        // Two messages in one segment.
        tcFrame ping(PING_MSG), version_req(VERSION_REQ_MSG);
        tcBytes two = frame_bytes(ping, kPlainMsgLength);
        tcBytes second = frame_bytes(version_req, kPlainMsgLength);
        two.insert(two.end(), second.begin(), second.end());
        console(two);
        tcBytes version = out.take_all();

        // Garbage (a lone sync byte, then a header with the impossible length 4) before the version reply.
        tcBytes garbage = {0x01, 0xA5, 0x02, 0xA5, 0xA5, 0x04, 0x00, 0x77};
        garbage.insert(garbage.end(), version.begin(), version.end());
        cap.send(false, garbage);

        // A settings message that names the password global among processor H's parameters: the unit
        // ignores the entry, the dissector must not show its value either.
        tcFrame settings(SETTINGS_MSG);
        settings[kListProcOffset] = 7;
        settings[kListCountOffset] = 2;
        put_param_entry(settings.data(), kListEntriesOffset, 0, kIdRemotePw, kSecretCrc);
        put_param_entry(settings.data(), kListEntriesOffset, 1, 0x0102, 0xC0400000);
        console(frame_bytes(settings, kListEntriesOffset + 2 * kParamEntrySize));

        // An unknown id followed in the same segment by a keep-alive.
        tcBytes unknown = {0xA5, 0xA5, 0x08, 0x00, 0x77, 0x77, 0x12, 0x34};
        tcFrame unit_ping(PING_MSG);
        tcBytes pong = frame_bytes(unit_ping, kPlainMsgLength);
        unknown.insert(unknown.end(), pong.begin(), pong.end());
        cap.send(false, unknown);
        ASSERT_TRUE(cap.ok());
    }

    static std::string s_dir, s_errors, s_verbose, s_pdml, s_json, s_input_gain_a;
    static tcBytes s_meter_block;
    static std::vector<std::map<std::string, std::vector<std::string>>> s_packets;
};
std::string DissectorTest::s_dir, DissectorTest::s_errors, DissectorTest::s_verbose, DissectorTest::s_pdml,
    DissectorTest::s_json, DissectorTest::s_input_gain_a;
tcBytes DissectorTest::s_meter_block;
std::vector<std::map<std::string, std::vector<std::string>>> DissectorTest::s_packets;

TEST_F(DissectorTest, LoadsWithoutErrors)
{
    EXPECT_EQ(s_errors.find("Lua"), std::string::npos) << s_errors;
    EXPECT_EQ(s_errors.find("rror"), std::string::npos) << s_errors;
    ASSERT_FALSE(all("sondrel.msg").empty()) << "tshark found no Sondrel messages; is tshark installed?";
}

TEST_F(DissectorTest, LoginShowsTheChecksumAsPresentNotItsValue)
{
    EXPECT_EQ(count("sondrel.msg", "CONNECT_MSG"), 2);
    EXPECT_EQ(all("sondrel.connect.checksum"), std::vector<std::string>{"present (value not shown)"});
    EXPECT_EQ(all("sondrel.connect.result"), std::vector<std::string>{"2"});
    EXPECT_NE(s_verbose.find("Login result: accepted (2)"), std::string::npos);
}

// The output without the lines of TCP's own raw-data fields, which print every byte of the capture (the
// capture holds the check value; the dissector must not repeat it).
std::string without_tcp_bytes(const std::string& output)
{
    std::string kept;
    for (const std::string& line : split(output, '\n'))
        if (line.find("tcp.payload") == std::string::npos &&
            line.find("tcp.reassembled.data") == std::string::npos &&
            line.find("tcp.segment_data") == std::string::npos)
            kept += line + "\n";
    return kept;
}

TEST_F(DissectorTest, PasswordCheckValueIsInNoFieldOfAnyOutput)
{
    // The login, the picture's globals and the console's settings message carry it: each says present.
    EXPECT_EQ(count("sondrel.param.name", "RemotePw"), 1);
    EXPECT_EQ(count("sondrel.param.value", "present (value not shown)"), 2);
    EXPECT_EQ(count("sondrel.param.id", "0x8008"), 2);
    EXPECT_NE(s_verbose.find("0x8008 RemotePw = present (value not shown)"), std::string::npos);

    // The value as a number (hex, decimal) and as the bytes on the wire (PDML and JSON spell bytes both
    // ways).
    const char* const forms[] = {"5ca2e8e5", "1554180325", "e5e8a25c", "e5:e8:a2:5c", "e5 e8 a2 5c"};
    const std::pair<const char*, const std::string*> outputs[] = {
        {"-V", &s_verbose}, {"-T pdml", &s_pdml}, {"-T json", &s_json}};
    for (const auto& [name, output] : outputs) {
        SCOPED_TRACE(name);
        ASSERT_NE(output->find("RemotePw"), std::string::npos) << "no globals in the " << name << " output";
        std::string lower = without_tcp_bytes(*output);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        for (const char* form : forms) {
            size_t at = lower.find(form);
            EXPECT_EQ(at, std::string::npos)
                << form << " in: " << lower.substr(lower.rfind('\n', at) + 1, 200);
        }
    }
}

TEST_F(DissectorTest, InitialPictureIsReassembledWhole)
{
    // 80 summaries in messages of 7, eight processors of 96 settings each, their infos and the globals.
    EXPECT_EQ(count("sondrel.msg", "PSET_SUM_MSG"), 12);
    // Each slot once; slot number 0 also in the eight settings infos, whose entries carry 0.
    for (int slot = 0; slot < 80; ++slot)
        EXPECT_EQ(count("sondrel.summary.slot", std::to_string(slot)), slot == 0 ? 9 : 1) << slot;
    EXPECT_EQ(count("sondrel.msg", "SETTINGS_MSG"), 8 + 1); // the picture's, and the console's below
    EXPECT_EQ(count("sondrel.msg", "SETTINGS_INFO_MSG"), 8);
    EXPECT_EQ(count("sondrel.msg", "GLOBALS_MSG"), 1);
    EXPECT_EQ(count("sondrel.count", "96"), 8 + 1); // the settings, and the preset read below
    // Settings and settings info of each processor; processor H also in the console's settings message.
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(count("sondrel.processor", std::to_string(p)), p == 7 ? 3 : 2) << p;
    // Names and display texts come from the model: processor A's input gain as the console shows it.
    EXPECT_EQ(count("sondrel.param.name", "Input Gain"), 8 + 1 + 1);
    EXPECT_GE(count("sondrel.param.text", s_input_gain_a), 1) << s_input_gain_a;
    EXPECT_GE(count("sondrel.summary.sg_flag", "-1"), 1); // factory presets
}

TEST_F(DissectorTest, PresetReadCutIntoThreeSegmentsIsOneMessage)
{
    EXPECT_EQ(count("sondrel.msg", "PSET_MSG"), 1);
    EXPECT_EQ(count("sondrel.part", "1"), 1);
    EXPECT_EQ(count("sondrel.parts", "1"), 1);
    EXPECT_EQ(count("sondrel.slot", "0"), 2); // the request and the answer
}

TEST_F(DissectorTest, TwoMessagesInOneSegmentAreBothShown)
{
    EXPECT_NE(packet_with({"PING_MSG", "VERSION_REQ_MSG"}), nullptr);
}

TEST_F(DissectorTest, GarbageAndUnknownIdsDoNotDesynchronise)
{
    EXPECT_EQ(all("sondrel.garbage").size(), 2u); // before and after the bad header
    EXPECT_EQ(all("sondrel.bad_header").size(), 1u);
    EXPECT_EQ(all("sondrel.version.major").size(), 1u);
    EXPECT_EQ(all("sondrel.version.text1").size(), 1u);
    auto* p = packet_with({"UNKNOWN", "PING_MSG"});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->at("sondrel.unknown_id"), std::vector<std::string>{"0x7777"});
}

TEST_F(DissectorTest, MeterBlockFields)
{
    ASSERT_EQ(s_meter_block.size(), 196u);
    EXPECT_EQ(all("sondrel.meter.tag"), std::vector<std::string>{"88KORL8METERMSG_"});
    EXPECT_EQ(all("sondrel.meter.version"), std::vector<std::string>{"3"});
    int tenths = le_get16(s_meter_block.data() + 20);
    char text[32];
    std::snprintf(text, sizeof(text), "%d.%d C", tenths / 10, tenths % 10);
    EXPECT_EQ(all("sondrel.meter.temperature"), std::vector<std::string>{text});
    EXPECT_EQ(all("sondrel.meter.status1"), std::vector<std::string>{std::to_string(s_meter_block[24])});
    EXPECT_EQ(all("sondrel.meter.status2"), std::vector<std::string>{std::to_string(s_meter_block[25])});
    std::vector<std::string> set5;
    for (int p = 0; p < 8; ++p)
        set5.push_back(std::to_string(s_meter_block[188 + p]));
    EXPECT_EQ(all("sondrel.meter.set5"), set5);
}

} // namespace
