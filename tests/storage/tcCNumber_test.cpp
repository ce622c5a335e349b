// Decimal texts in files ("val" of the map file, legacy text presets) read the same whatever the
// operator's locale: the console's Qt application takes LC_NUMERIC from the environment, where a
// German or French locale makes the C library's atof stop at the ".".
#include "storage/tcPresetFile.h"
#include "storage/tcSgMaps.h"

#include "model/tcSettings.h"
#include "storage_test_util.h"

#include "common/comma_locale.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {
class CNumberTest : public ::testing::Test
{
protected:
    void TearDown() override { restore_c_locale(); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(CNumberTest, DecimalTextsIgnoreTheLocaleDecimalPoint)
{
    if (!use_comma_locale(dir))
        GTEST_SKIP() << "no localedef to build a comma-decimal locale";
    ASSERT_EQ(std::atof("-3.5"), -3.0); // the locale is in force

    float values[tcSgAdjust::kPositions];
    tcSgMaps::parse_values("0.5,-1.25,,1e1, 2.75", values);
    const float want[tcSgAdjust::kPositions] = {0.5f, -1.25f, 0.0f, 10.0f, 2.75f};
    for (int k = 0; k < tcSgAdjust::kPositions; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(values[k], want[k]);
    }

    ASSERT_TRUE(write_bytes_to(dir.filePath("l.qzl"), ":Legacy:\n258:-3.5\n"));
    tcPresetSummary summary;
    SETTINGS set;
    ASSERT_EQ(read_preset(summary, set, dir.filePath("l.qzl")), kPresetSuccess);
    EXPECT_EQ(set.get_value(0x0102), -3.5f);
}
