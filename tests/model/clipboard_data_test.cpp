#include "model/clipboard_data.h"

#include "board_fixture.h"
#include "model/groups.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using testing::AddPad;
using testing::AddRoutedTrack;
using testing::Connect;
using testing::Describe;

TClipboard Sample()
{
    TClipboard c;
    c.Layer = LayerS1;
    TObjekt& a = AddPad(c.Objects, 100, -100, {3, 7});
    TObjekt& b = AddPad(c.Objects, 400, -100, {7});
    Connect(a, b);
    AddRoutedTrack(c.Objects, &a, &b);
    c.Objects.back()->Name = "R1";
    auto z = InitZone(30, LayerC2);
    for (TPunkt p : {TPunkt{0, 0}, TPunkt{50, -10}, TPunkt{20, -60}})
        AddPoint(*z, p);
    z->Closed = 1;
    c.Objects.push_back(std::move(z));
    return c;
}

// Another window reads exactly what this one copied: objects, groups,
// connections and route ends, the layer and the stamp.
TEST(ClipboardData, RoundTrip)
{
    TClipboard c = Sample();
    const auto bytes = EncodeClipboard(c, 1234567890123);
    EXPECT_EQ(c.Objects.size(), 4u) << "encoding lends the objects and gives them back";
    EXPECT_EQ(EncodedClipboardStamp(bytes.data(), bytes.size()), 1234567890123);

    TClipboard back;
    int64_t stamp = 0;
    ASSERT_TRUE(DecodeClipboard(bytes.data(), bytes.size(), back, &stamp));
    EXPECT_EQ(stamp, 1234567890123);
    EXPECT_EQ(back.Layer, LayerS1);
    // Group ids arrive compacted, as from a file; paste shifts them anyway.
    CompactGroupIds(c.Objects);
    EXPECT_EQ(Describe(back.Objects), Describe(c.Objects));
    EXPECT_EQ(back.Objects[2]->Name, "R1");
}

// A payload that is cut short, altered in its header or not ours is refused
// and leaves the clipboard as it was.
TEST(ClipboardData, DamagedPayloadRefused)
{
    TClipboard c = Sample();
    const auto bytes = EncodeClipboard(c, 5);
    TClipboard kept = Sample();
    const auto before = Describe(kept.Objects);
    for (size_t cut : {size_t(0), size_t(7), size_t(16), size_t(40), bytes.size() - 1}) {
        EXPECT_FALSE(DecodeClipboard(bytes.data(), cut, kept)) << cut;
        EXPECT_EQ(Describe(kept.Objects), before);
    }
    auto wrong = bytes;
    wrong[0] ^= 1;
    EXPECT_FALSE(DecodeClipboard(wrong.data(), wrong.size(), kept));
    EXPECT_EQ(EncodedClipboardStamp(wrong.data(), wrong.size()), -1);
    EXPECT_EQ(Describe(kept.Objects), before);
}

} // namespace
} // namespace corvenna
