// The one reader of numbers from outside, and the settings reads built on it.

#include "model/ini_file.h"
#include "model/numbers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace corvenna {
namespace {

// Only a plain decimal number is accepted: an optional sign, a dot that may lead or trail, and an
// optional exponent. NaN and infinity in any spelling, exponents beyond a double, whitespace, a
// decimal comma, hex and trailing text all give no value.
TEST(Numbers, OnlyFiniteDecimalNumbersAreRead)
{
    struct Case {
        const char* Text;
        std::optional<double> Expected;
    };
    const Case cases[] = {
        {"0", 0.0}, {"4.99", 4.99}, {"-2.5", -2.5}, {"+7", 7.0}, {".5", 0.5}, {"5.", 5.0}, {"1e3", 1000.0},
        {"2E-2", 0.02}, {"1e300", 1e300},
        // NaN and the infinities in every spelling from_chars or strtod know
        {"nan", {}}, {"NaN", {}}, {"-nan", {}}, {"nan(0x1)", {}}, {"inf", {}}, {"-inf", {}}, {"INF", {}},
        {"infinity", {}},
        // an exponent beyond a double
        {"1e309", {}}, {"-1e400", {}},
        // anything around or instead of the number
        {"", {}}, {"+", {}}, {"-", {}}, {".", {}}, {"+-1", {}}, {" 1", {}}, {"1 ", {}}, {"1,5", {}}, {"0x10", {}},
        {"12abc", {}}, {"1e", {}}, {"--1", {}},
    };
    for (const Case& c : cases) {
        const auto v = ParseFiniteNumber(c.Text);
        EXPECT_EQ(v, c.Expected) << "'" << c.Text << "'";
    }
}

TEST(Numbers, RangesRefuseNaNHugeFractionsAndOverflow)
{
    // TNumberRange holds a minimum and a maximum, both included, and a third flag that asks for a
    // whole number.
    const TNumberRange mm{0, 4.99};
    const TNumberRange count{1, 20, true};
    struct Case {
        const char* Text;
        TNumberRange Range;
        TNumberStatus Status;
    };
    // "1e1" is a whole 10 and passes the count range. "2.5" fails as NotWhole, not as OutOfRange.
    // Twenty nines are out of range rather than overflowing.
    const Case cases[] = {
        {"4.99", mm, TNumberStatus::Ok},          {"0", mm, TNumberStatus::Ok},
        {"4.990001", mm, TNumberStatus::OutOfRange}, {"-0.01", mm, TNumberStatus::OutOfRange},
        {"1e300", mm, TNumberStatus::OutOfRange}, {"nan", mm, TNumberStatus::NotANumber},
        {"20", count, TNumberStatus::Ok},         {"1e1", count, TNumberStatus::Ok},
        {"2.5", count, TNumberStatus::NotWhole},  {"21", count, TNumberStatus::OutOfRange},
        {"99999999999999999999", count, TNumberStatus::OutOfRange},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(ParseNumberIn(c.Text, c.Range, v), c.Status) << c.Text;
        if (c.Status != TNumberStatus::Ok) {
            // A refused number leaves the output at −99.
            EXPECT_EQ(v, -99) << "a refused number is never handed on: " << c.Text;
        }
    }
    // Past the int range, whole numbers are refused rather than wrapped.
    EXPECT_EQ(ParseWholeNumber("2147483647", INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(ParseWholeNumber("2147483648", INT_MIN, INT_MAX), std::nullopt);
    EXPECT_EQ(ParseWholeNumber("-2147483649", INT_MIN, INT_MAX), std::nullopt);
    // The QString form accepts surrounding spaces: " 12 " reads as 12.
    EXPECT_EQ(ParseWholeNumber(QStringLiteral(" 12 "), 0, 99), 12);
    // NaN is never within a range, whatever the range.
    EXPECT_FALSE(WithinRange(std::nan(""), {-1e308, 1e308}));
    EXPECT_EQ(RangeText({0.1, 9.9}), "from 0.1 to 9.9");
    // 1e6 is written out as 1000000, not in exponent form.
    EXPECT_EQ(RangeText({1, 1e6, true}), "from 1 to 1000000");
}

TEST(Numbers, SettingsThatAreNoNumberOfTheirRangeReadAsTheDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("CORVENNA50.INI");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[S]\nnan=nan\ninf=inf\nhuge=99999999999\nfraction=2.5\nhex=0x10\nsound= 42 \nlow=-3\nflag=nan\n");
    f.close();
    TIniFile ini(path);
    ini.beginGroup("S");
    for (const char* key : {"nan", "inf", "huge", "fraction", "hex", "missing"})
        EXPECT_EQ(ReadIniInt(ini, key, 7), 7) << key;
    // " 42 " reads as 42, but a range of 0 to 40 turns it back into the default; −3 likewise
    // passes with no range and falls back with one.
    EXPECT_EQ(ReadIniInt(ini, "sound", 7), 42);
    EXPECT_EQ(ReadIniInt(ini, "sound", 7, 0, 40), 7);
    EXPECT_EQ(ReadIniInt(ini, "low", 7), -3);
    EXPECT_EQ(ReadIniInt(ini, "low", 7, 0, 40), 7);
    // A flag holding "nan" gives whichever default is passed.
    EXPECT_TRUE(ReadIniBool(ini, "flag", true));
    EXPECT_FALSE(ReadIniBool(ini, "flag", false));
}

} // namespace
} // namespace corvenna
