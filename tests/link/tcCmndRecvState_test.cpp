// The receive state machine: frames cut from arbitrary chunking, garbage and bad lengths.
#include "link/tcCmndRecvState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

// Test receiver that keeps a copy of every frame the state machine dispatches, so each case can
// compare whole frames byte for byte.
class Recorder : public tcIddApGui::tcCmndRecvState
{
public:
    std::vector<Bytes> frames;

protected:
    void dispatch_message(const uint8_t* message) override
    {
        // message points at the first sync byte, as the expected frames show, and frame_length
        // reads the header's length, so the copy covers sync, header and body: kPing gives 6
        // bytes.
        frames.emplace_back(message, message + frame_length(message));
    }
};

Bytes cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Frames written out by hand: sync A5 A5, length (LE, header included), id (LE), body.
const Bytes kPing = {0xA5, 0xA5, 0x06, 0x00, 0x15, 0x00};
const Bytes kConnectReply = {0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x02, 0x00};
const Bytes kLock = {0xA5, 0xA5, 0x08, 0x00, 0x05, 0x20, 0x07, 0x01};

// Builds a frame whose length field says length, with 0x5A filling everything past the header;
// length must be at least 6 because the id bytes are written. For 1200 the length bytes come out
// B0 04.
Bytes frame_of_length(int length)
{
    Bytes f(static_cast<size_t>(length), 0x5A);
    f[0] = 0xA5;
    f[1] = 0xA5;
    f[2] = static_cast<uint8_t>(length & 0xFF);
    f[3] = static_cast<uint8_t>(length >> 8);
    f[4] = 0x01;
    f[5] = 0x40;
    return f;
}

struct Case
{
    const char* name;
    std::vector<Bytes> chunks; // an empty chunk stands for reset()
    std::vector<Bytes> expected;
};

// Each case gets a fresh Recorder. Chunks are fed in order, an empty chunk becomes reset(), and
// then every dispatched frame is compared with the expected list.
void run_case(const Case& c)
{
    SCOPED_TRACE(c.name);
    Recorder r;
    for (const Bytes& chunk : c.chunks) {
        if (chunk.empty())
            r.reset();
        else
            r.feed(chunk.data(), static_cast<int>(chunk.size()));
    }
    EXPECT_EQ(r.frames, c.expected);
}
} // namespace

TEST(CmndRecvState, FramingCases)
{
    const Bytes big = frame_of_length(1200);
    const Bytes len4 = {0xA5, 0xA5, 0x04, 0x00};
    // B1 04 is 1201, one past the 1200 that the big case accepts; together with the length 4 and
    // length 5 cases this pins the accepted range to 5 through 1200.
    const Bytes len1201 = {0xA5, 0xA5, 0xB1, 0x04};
    const Bytes len5 = {0xA5, 0xA5, 0x05, 0x00, 0x15};
    // In the last case the five bytes leave a length-8 frame three bytes short, so the first three
    // bytes of kPing complete it and the rest of kPing, 00 15 00, holds no sync pair.
    const Case cases[] = {
        {"keep-alive answer", {kPing}, {kPing}},
        {"two messages in one chunk", {cat({kConnectReply, kPing})}, {kConnectReply, kPing}},
        {"garbage before a message", {cat({{0x00, 0x13, 0xFF, 0x5A}, kPing})}, {kPing}},
        {"lone A5 then another byte", {cat({{0xA5, 0x15, 0xA5, 0x00}, kLock})}, {kLock}},
        // A5 x A5: the second A5 begins a fresh hunt, it is not taken as the pair's second byte.
        {"A5 broken by a byte that is not A5", {cat({{0xA5, 0x01}, kPing})}, {kPing}},
        {"length 4 is discarded, following frame found", {cat({len4, kPing})}, {kPing}},
        {"length 1201 is discarded, following frame found", {cat({len1201, kPing})}, {kPing}},
        {"length 1200 is collected whole", {big}, {big}},
        {"length 5 is accepted", {cat({len5, kPing})}, {len5, kPing}},
        {"reset mid-message drops the partial frame",
         {Bytes(kConnectReply.begin(), kConnectReply.begin() + 5), {}, kPing},
         {kPing}},
        {"without reset the partial frame swallows what follows",
         {Bytes(kConnectReply.begin(), kConnectReply.begin() + 5), kPing},
         {cat({Bytes(kConnectReply.begin(), kConnectReply.begin() + 5),
               Bytes(kPing.begin(), kPing.begin() + 3)})}},
    };
    for (const Case& c : cases)
        run_case(c);
}

TEST(CmndRecvState, SplitAtEveryPositionDispatchesOnce)
{
    // 8 + 300 + 6 = 314 bytes, so cut runs from 1 to 313 and tries once each boundary, including
    // those inside headers and sync pairs.
    const Bytes stream = cat({kConnectReply, frame_of_length(300), kPing});
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        Recorder r;
        r.feed(stream.data(), static_cast<int>(cut));
        r.feed(stream.data() + cut, static_cast<int>(stream.size() - cut));
        ASSERT_EQ(r.frames.size(), 3u);
        EXPECT_EQ(r.frames[0], kConnectReply);
        EXPECT_EQ(r.frames[1], frame_of_length(300));
        EXPECT_EQ(r.frames[2], kPing);
    }
}

TEST(CmndRecvState, ByteAtATimeMatchesWholeChunk)
{
    // Only kLock, the 1200-byte frame and kPing are frames here: A5 33 is garbage, and A5 A5 02 00
    // carries a length below 5.
    const Bytes stream =
        cat({{0xA5, 0x33}, kLock, Bytes{0xA5, 0xA5, 0x02, 0x00}, frame_of_length(1200), kPing});
    Recorder whole, bytewise;
    whole.feed(stream.data(), static_cast<int>(stream.size()));
    for (uint8_t b : stream)
        bytewise.feed(&b, 1);
    EXPECT_EQ(whole.frames, bytewise.frames);
    EXPECT_EQ(whole.frames.size(), 3u);
}
