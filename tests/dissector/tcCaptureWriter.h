// A pcap capture of one console-unit TCP connection with synthetic IPv4 and TCP headers, for feeding the
// dissector: a handshake, then each side's bytes cut into segments wherever the test says.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class tcCaptureWriter
{
public:
    static constexpr uint16_t kConsolePort = 40123;
    static constexpr uint16_t kUnitPort = 55901;

    // Opens the file and writes the pcap header and the TCP handshake. ok() tells whether it worked.
    explicit tcCaptureWriter(const std::string& path) : m_file(std::fopen(path.c_str(), "wb"))
    {
        if (!m_file)
            return;
        std::vector<uint8_t> h;
        put32(h, 0xA1B2C3D4u); // microsecond timestamps, written little-endian
        put16(h, 2);
        put16(h, 4);
        put32(h, 0);
        put32(h, 0);
        put32(h, 262144);
        put32(h, 101); // LINKTYPE_RAW: every record starts with its IPv4 header
        write(h);
        segment(true, {}, kSyn);
        segment(false, {}, kSyn | kAck);
        segment(true, {}, kAck);
    }
    ~tcCaptureWriter()
    {
        if (m_file)
            std::fclose(m_file);
    }
    tcCaptureWriter(const tcCaptureWriter&) = delete;
    tcCaptureWriter& operator=(const tcCaptureWriter&) = delete;

    bool ok() const { return m_file != nullptr && !m_failed; }

    // The bytes one side sends, as segments ending at each cut (offsets into bytes, ascending); the rest
    // goes out as the last segment.
    void send(bool from_console, const std::vector<uint8_t>& bytes, const std::vector<size_t>& cuts = {})
    {
        size_t start = 0;
        std::vector<size_t> ends = cuts;
        ends.push_back(bytes.size());
        for (size_t end : ends) {
            if (end <= start || end > bytes.size())
                continue;
            segment(from_console,
                    std::vector<uint8_t>(bytes.begin() + long(start), bytes.begin() + long(end)),
                    kPsh | kAck);
            start = end;
        }
    }

private:
    static constexpr uint8_t kSyn = 0x02, kPsh = 0x08, kAck = 0x10;

    static void put16(std::vector<uint8_t>& v, uint16_t x)
    {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    }
    static void put32(std::vector<uint8_t>& v, uint32_t x)
    {
        put16(v, uint16_t(x));
        put16(v, uint16_t(x >> 16));
    }
    static void put16_be(std::vector<uint8_t>& v, uint16_t x)
    {
        v.push_back(uint8_t(x >> 8));
        v.push_back(uint8_t(x));
    }
    static void put32_be(std::vector<uint8_t>& v, uint32_t x)
    {
        put16_be(v, uint16_t(x >> 16));
        put16_be(v, uint16_t(x));
    }

    void write(const std::vector<uint8_t>& v)
    {
        if (m_file && std::fwrite(v.data(), 1, v.size(), m_file) != v.size())
            m_failed = true;
    }

    void segment(bool from_console, const std::vector<uint8_t>& payload, uint8_t flags)
    {
        uint32_t& seq = from_console ? m_console_seq : m_unit_seq;
        uint32_t ack = from_console ? m_unit_seq : m_console_seq;
        std::vector<uint8_t> ip;
        ip.push_back(0x45);
        ip.push_back(0);
        put16_be(ip, uint16_t(40 + payload.size()));
        put16_be(ip, m_ip_id++);
        put16_be(ip, 0x4000);
        ip.push_back(64);
        ip.push_back(6);
        put16_be(ip, 0); // header checksum, filled below
        const uint32_t console_ip = 0x0A000002, unit_ip = 0x0A000001;
        put32_be(ip, from_console ? console_ip : unit_ip);
        put32_be(ip, from_console ? unit_ip : console_ip);
        uint32_t sum = 0;
        for (size_t i = 0; i < 20; i += 2)
            sum += uint32_t(ip[i] << 8 | ip[i + 1]);
        while (sum >> 16)
            sum = (sum & 0xFFFF) + (sum >> 16);
        ip[10] = uint8_t(~sum >> 8);
        ip[11] = uint8_t(~sum);
        put16_be(ip, from_console ? kConsolePort : kUnitPort);
        put16_be(ip, from_console ? kUnitPort : kConsolePort);
        put32_be(ip, seq);
        put32_be(ip, (flags & kAck) ? ack : 0);
        ip.push_back(5 << 4);
        ip.push_back(flags);
        put16_be(ip, 65535);
        put16_be(ip, 0); // TCP checksum: not checked by the analyser by default
        put16_be(ip, 0);
        ip.insert(ip.end(), payload.begin(), payload.end());
        seq += uint32_t(payload.size()) + ((flags & kSyn) ? 1 : 0);

        std::vector<uint8_t> record;
        ++m_usec;
        put32(record, 1765800000u + m_usec / 1000000);
        put32(record, m_usec % 1000000);
        put32(record, uint32_t(ip.size()));
        put32(record, uint32_t(ip.size()));
        write(record);
        write(ip);
    }

    std::FILE* m_file = nullptr;
    bool m_failed = false;
    uint32_t m_console_seq = 1000;
    uint32_t m_unit_seq = 500000;
    uint16_t m_ip_id = 1;
    uint32_t m_usec = 0;
};
