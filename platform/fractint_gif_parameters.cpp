#include "platform/fractint_gif_parameters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace platform {

namespace {

// Fractint 20.04's type table by the index its pictures store; "*" marks a
// floating-point twin, which type= names without the mark.
constexpr std::string_view kTypeNames[] = {
#include "platform/fractint_type_names.inc"
};

// How many functions (function=) a type uses, for the types that use any;
// formula types say it in their own block.
struct FunctionCount {
    std::string_view type;
    int count;
};
constexpr FunctionCount kFunctionCounts[] = {
    {"mandelfn", 1},      {"sqr(fn)", 1},        {"fn(z*z)", 1},        {"bifurcation", 1},
    {"sqr(1/fn)", 1},     {"fn*z+z", 1},         {"lambdafn", 1},       {"manfn+zsqrd", 1},
    {"julfn+zsqrd", 1},   {"manfn+exp", 1},      {"julfn+exp", 1},      {"biflambda", 1},
    {"bif+sinpi", 1},     {"bif=sinpi", 1},      {"marksmandelpwr", 1}, {"tim's_error", 1},
    {"bifstewart", 1},    {"dynamic", 1},        {"hypercomplex", 1},   {"hypercomplexj", 1},
    {"fn+fn", 2},         {"fn*fn", 2},          {"fn(z)+fn(pix)", 2},  {"lambda(fn||fn)", 2},
    {"julia(fn||fn)", 2}, {"manlam(fn||fn)", 2}, {"mandel(fn||fn)", 2}, {"popcorn", 4},
    {"popcornjul", 4},    {"latoocarfian", 4},
};

// Fractint's function table by the index its pictures store.
constexpr std::string_view kFunctionNames[] = {
    "sin",   "cosxx", "sinh",   "cosh", "exp",   "log",  "sqr",   "recip", "ident", "cos",   "tan",
    "tanh",  "cotan", "cotanh", "flip", "conj",  "zero", "asin",  "asinh", "acos",  "acosh", "atan",
    "atanh", "cabs",  "abs",    "sqrt", "floor", "ceil", "trunc", "round", "one",
};

struct NamedCode {
    std::string_view name;
    int code;
};
// inside= names as Fractint writes them, and the shortest beginning it takes.
struct InsideName {
    std::string_view name;
    std::size_t leastLength;  // 0: the whole name
    int code;
};
constexpr InsideName kInsideNames[] = {
    {"maxiter", 0, -1},  {"zmag", 0, -59},          {"bof60", 0, -60},
    {"bof61", 0, -61},   {"epsiloncross", 3, -100}, {"startrail", 4, -101},
    {"period", 3, -102}, {"fmod", 3, -103},         {"atan", 3, -104},
};
constexpr NamedCode kOutsideNames[] = {
    {"iter", -1}, {"real", -2}, {"imag", -3}, {"mult", -4},
    {"summ", -5}, {"atan", -6}, {"fmod", -7}, {"tdis", -8},
};

constexpr std::size_t kInfoBlockKept = 4096;  // more than any other Fractint block that is read
// Block 005: 22 big numbers (6 corners, 10 parameters, 6 saved corners) of
// (bflength + 2) bytes, bflength 4 more than the length block 001 stores.
// That length is at most 836 (bfdigits=2000, Fractint's most).
constexpr std::size_t kBigNumbers = 22;
constexpr int kMostBigLength = 836;
constexpr std::size_t kBigLengthMore = 4;
constexpr std::size_t kBigBlockKept = kBigNumbers * (kMostBigLength + kBigLengthMore + 2) + 1;
constexpr std::size_t kFormulaNameLength = 40;
constexpr int kFormulaTypes[] = {72, 73};

// The bytes of the GIF in order, read through a small buffer.
class ByteCursor {
  public:
    explicit ByteCursor(const ByteSupplier& supply) : supply_(supply) {}

    // The next byte, or nothing at the end of the file.
    std::optional<unsigned char> next() {
        if (position_ == filled_) {
            if (ended_)
                return std::nullopt;
            filled_ = supply_(buffer_.data(), buffer_.size());
            position_ = 0;
            if (filled_ == 0) {
                ended_ = true;
                return std::nullopt;
            }
        }
        return buffer_[position_++];
    }

    // Appends `count` bytes to `into` (up to `keep` bytes in all), or skips them.
    bool take(std::size_t count, std::vector<unsigned char>* into = nullptr, std::size_t keep = 0) {
        for (std::size_t i = 0; i < count; ++i) {
            auto byte = next();
            if (!byte)
                return false;
            if (into && into->size() < keep)
                into->push_back(*byte);
        }
        return true;
    }

  private:
    const ByteSupplier& supply_;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t filled_ = 0, position_ = 0;
    bool ended_ = false;
};

// A chain of sub-blocks (each led by its length, ended by a 0 byte), kept
// into `data` up to `keep` bytes or passed over.
bool takeSubBlocks(ByteCursor& cursor, std::vector<unsigned char>* data, std::size_t keep) {
    for (;;) {
        auto length = cursor.next();
        if (!length)
            return false;
        if (*length == 0)
            return true;
        if (!cursor.take(*length, data, keep))
            return false;
    }
}

// Little-endian fields of a block; a field beyond its end reads as 0.
class Fields {
  public:
    explicit Fields(const std::vector<unsigned char>& data) : data_(data) {}
    bool holds(std::size_t offset, std::size_t size) const { return offset + size <= data_.size(); }
    std::uint64_t bits(std::size_t offset, std::size_t size) const {
        if (!holds(offset, size))
            return 0;
        std::uint64_t value = 0;
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | data_[offset + i];
        return value;
    }
    int shortAt(std::size_t offset) const { return static_cast<std::int16_t>(bits(offset, 2)); }
    long longAt(std::size_t offset) const { return static_cast<std::int32_t>(bits(offset, 4)); }
    double doubleAt(std::size_t offset) const {
        std::uint64_t raw = bits(offset, 8);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

  private:
    const std::vector<unsigned char>& data_;
};

int functionCountOf(const std::string& typeName) {
    for (const auto& entry : kFunctionCounts) {
        if (entry.type == typeName)
            return entry.count;
    }
    return 0;
}

std::string formulaNameIn(const std::vector<unsigned char>& block) {
    std::string name;
    for (std::size_t i = 0; i < std::min(block.size(), kFormulaNameLength) && block[i] != 0; ++i)
        name += static_cast<char>(block[i]);
    return name;
}

// One of Fractint's big numbers at `at`: `length` bytes of a little-endian
// two's complement mantissa whose top two bytes are its whole part, then a
// 16-bit exponent of 256 (value = mantissa x 256^exponent). Nothing for an
// exponent that puts the number beyond the picture's digits or beyond the
// whole part Fractint computes with: bounded work for any bytes.
std::optional<ExactDecimal> bigNumberAt(const std::vector<unsigned char>& block, std::size_t at,
                                        std::size_t length) {
    std::vector<unsigned char> mantissa(block.begin() + static_cast<long>(at),
                                        block.begin() + static_cast<long>(at + length));
    const bool negative = mantissa.back() & 0x80;
    if (negative) {  // the magnitude: every bit turned, plus one
        bool carry = true;
        for (auto& byte : mantissa) {
            byte = static_cast<unsigned char>(~byte + (carry ? 1 : 0));
            carry = carry && byte == 0;
        }
    }
    ExactDecimal value;
    for (std::size_t i = length; i > 0;) {  // three bytes at a time, from the top
        std::size_t take = std::min<std::size_t>(3, i);
        unsigned long chunk = 0;
        for (std::size_t j = 0; j < take; ++j)
            chunk = chunk << 8 | mantissa[i - 1 - j];
        i -= take;
        value = timesPowerOfTwo(value, static_cast<long>(8 * take)) +
                *parseExactDecimal(std::to_string(chunk));
    }
    if (value.digits.empty())
        return value;
    const long exponent =
        static_cast<std::int16_t>(block[at + length] | block[at + length + 1] << 8);
    if (exponent > 4 || exponent < -static_cast<long>(length))
        return std::nullopt;
    value.negative = negative;
    return timesPowerOfTwo(value, 8 * (exponent - static_cast<long>(length) + 2));
}

// The deep view from block 005, or why there is none.
void takeDeepView(FractintParameters& p, const std::optional<std::vector<unsigned char>>& block) {
    if (!block) {
        p.deepViewProblem = "no block of big numbers";
        return;
    }
    if (p.bigNumberLength <= 0 || p.bigNumberLength > kMostBigLength) {
        p.deepViewProblem = "big numbers of " + std::to_string(p.bigNumberLength) +
                            " bytes, a length Fractint does not make";
        return;
    }
    const std::size_t length = static_cast<std::size_t>(p.bigNumberLength) + kBigLengthMore;
    const std::size_t expected = kBigNumbers * (length + 2);
    if (block->size() == kBigBlockKept) {
        p.deepViewProblem = "a block of big numbers longer than Fractint writes";
        return;
    }
    if (block->size() != expected) {
        p.deepViewProblem = "a block of big numbers of " + std::to_string(block->size()) +
                            " bytes, not " + std::to_string(expected);
        return;
    }
    std::vector<ExactDecimal> corners;
    for (std::size_t i = 0; i < 6; ++i) {
        auto corner = bigNumberAt(*block, i * (length + 2), length);
        if (!corner) {
            p.deepViewProblem = "a corner beyond the numbers Fractint computes with";
            return;
        }
        corners.push_back(*corner);
    }
    p.deepView = deepViewOfCorners(std::move(corners));
    if (!p.deepView)
        p.deepViewProblem = "big numbers of a view of no area";
}

FractintParameters parametersFrom(const std::vector<unsigned char>& info,
                                  const std::vector<unsigned char>& formulaBlock,
                                  const std::optional<std::vector<unsigned char>>& bigBlock,
                                  bool resumable) {
    Fields field(info);
    FractintParameters p;
    p.infoVersion = field.shortAt(76);
    p.typeIndex = field.shortAt(10);
    p.typeName = std::string(fractintTypeName(p.typeIndex));
    p.corners = {field.doubleAt(12), field.doubleAt(20), field.doubleAt(28),
                 field.doubleAt(36), field.doubleAt(12), field.doubleAt(28)};
    if (p.infoVersion > 5) {
        p.corners.x3rd = field.doubleAt(184);
        p.corners.y3rd = field.doubleAt(192);
    }
    p.params[0] = field.doubleAt(44);
    p.params[1] = field.doubleAt(52);
    if (p.infoVersion > 6) {
        p.params[2] = field.doubleAt(270);
        p.params[3] = field.doubleAt(278);
    }
    if (p.infoVersion > 8) {
        for (std::size_t i = 0; i < 6; ++i)
            p.params[4 + i] = field.doubleAt(354 + 8 * i);
    }
    p.iterations = p.infoVersion > 9 ? field.longAt(408) : field.shortAt(8);
    p.inside = field.shortAt(104);
    p.outside = p.infoVersion > 2 ? field.shortAt(182) : -1;
    p.bailout = p.infoVersion > 9 ? field.longAt(402) : field.shortAt(212);
    if (p.infoVersion > 3) {
        p.calcStatus = field.shortAt(202);
        p.calcTimeHundredths = field.longAt(214);
    }
    p.release = p.infoVersion > 4 ? field.shortAt(250) : 0;
    p.colours = field.shortAt(74);
    p.arbitraryPrecision = field.shortAt(412) != 0;
    p.bigNumberLength = field.shortAt(414);
    if (p.arbitraryPrecision)
        takeDeepView(p, bigBlock);
    p.floatingPoint = field.shortAt(210) != 0;
    p.resumable = resumable;
    p.formulaName = formulaNameIn(formulaBlock);

    bool formula = std::find(std::begin(kFormulaTypes), std::end(kFormulaTypes), p.typeIndex) !=
                   std::end(kFormulaTypes);
    int functions = formula ? std::clamp(field.shortAt(350), 0, 4) : functionCountOf(p.typeName);
    if (p.infoVersion > 3) {
        for (int i = 0; i < functions; ++i) {
            auto index = static_cast<std::size_t>(field.bits(218 + static_cast<std::size_t>(i), 1));
            p.functions.emplace_back(index < std::size(kFunctionNames) ? kFunctionNames[index]
                                                                       : "sin");
        }
    }
    return p;
}

bool isFractintBlockName(const std::vector<unsigned char>& name, int& number) {
    static constexpr char kPrefix[] = "fractint";
    if (name.size() != 11 || std::memcmp(name.data(), kPrefix, 8) != 0)
        return false;
    number = 0;
    for (std::size_t i = 8; i < 11; ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        number = number * 10 + (name[i] - '0');
    }
    return true;
}

}  // namespace

std::string_view fractintTypeName(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kTypeNames))
        return "";
    std::string_view name = kTypeNames[index];
    return name.starts_with('*') ? name.substr(1) : name;
}

FractintParametersReading readFractintParameters(const ByteSupplier& supply) {
    ByteCursor cursor(supply);
    std::vector<unsigned char> header;
    if (!cursor.take(13, &header, 13))
        return {std::nullopt, "not a GIF (too short)", false};
    if (std::memcmp(header.data(), "GIF87a", 6) != 0 &&
        std::memcmp(header.data(), "GIF89a", 6) != 0)
        return {std::nullopt, "not a GIF", false};
    std::vector<RgbColour> palette;
    if (header[10] & 0x80) {
        std::size_t entries = std::size_t{2} << (header[10] & 7);
        std::vector<unsigned char> table;
        if (!cursor.take(3 * entries, &table, 3 * entries))
            return {std::nullopt, "cut short in its colour table", false};
        for (std::size_t i = 0; i < entries; ++i)
            palette.push_back({table[3 * i], table[3 * i + 1], table[3 * i + 2]});
    }

    std::vector<unsigned char> info, formulaBlock;
    std::optional<std::vector<unsigned char>> bigBlock;
    bool resumable = false;
    bool ended = false;
    while (!ended) {
        auto introducer = cursor.next();
        if (!introducer)
            break;  // cut short: what was read so far may be whole
        if (*introducer == 0x3B) {
            ended = true;
        } else if (*introducer == 0x2C) {
            std::vector<unsigned char> descriptor;
            if (!cursor.take(9, &descriptor, 9))
                break;
            if (descriptor[8] & 0x80 && !cursor.take(3 * (std::size_t{2} << (descriptor[8] & 7))))
                break;
            if (!cursor.take(1) || !takeSubBlocks(cursor, nullptr, 0))
                break;
        } else if (*introducer == 0x21) {
            auto label = cursor.next();
            auto length = cursor.next();
            if (!label || !length)
                break;
            std::vector<unsigned char> name;
            if (!cursor.take(*length, &name, *length))
                break;
            int number = 0;
            if (*label == 0xFF && isFractintBlockName(name, number)) {
                std::vector<unsigned char> data;
                if (!takeSubBlocks(cursor, &data, number == 5 ? kBigBlockKept : kInfoBlockKept))
                    break;
                if (number == 1)
                    info = std::move(data);
                else if (number == 2)
                    resumable = true;
                else if (number == 3)
                    formulaBlock = std::move(data);
                else if (number == 5)
                    bigBlock = std::move(data);
            } else if (*length != 0 && !takeSubBlocks(cursor, nullptr, 0)) {
                break;
            }
        } else {
            return {std::nullopt, "not a GIF block where one should begin", false};
        }
    }
    if (info.empty())
        return {std::nullopt, ended ? "no Fractint block" : "cut short before Fractint's block",
                ended};
    // The block begins with Fractint's mark and holds at least the view and
    // the first two parameters.
    if (info.size() < 60 || std::memcmp(info.data(), "Fractal", 8) != 0)
        return {std::nullopt, "Fractint's block is damaged", ended};
    FractintParameters parameters = parametersFrom(info, formulaBlock, bigBlock, resumable);
    // The picture's own size: the port stores its window's size in the block.
    parameters.width = header[6] | header[7] << 8;
    parameters.height = header[8] | header[9] << 8;
    parameters.palette = std::move(palette);
    return {std::move(parameters), "", ended};
}

FractintParametersReading readFractintParameters(std::span<const unsigned char> gif) {
    std::size_t given = 0;
    return readFractintParameters([&](unsigned char* into, std::size_t most) {
        std::size_t count = std::min(most, gif.size() - given);
        if (count > 0)  // an empty span may have no data at all
            std::memcpy(into, gif.data() + given, count);
        given += count;
        return count;
    });
}

FractintCenterMag centerMagOf(const FractintCorners& c) {
    // Before rotation the bottom edge runs along x and the left edge leans by
    // the skew; (x, y) turns into (x cos r + y sin r, -x sin r + y cos r).
    FractintCenterMag view;
    view.xCenter = (c.xmin + c.xmax) / 2;
    view.yCenter = (c.ymin + c.ymax) / 2;
    double bottomX = c.xmax - c.x3rd, bottomY = c.ymin - c.y3rd;
    double turn = std::atan2(-bottomY, bottomX);
    double halfWidth = std::hypot(bottomX, bottomY) / 2;
    double leftX = c.xmin - c.x3rd, leftY = c.ymax - c.y3rd;
    double along = std::cos(turn) * leftX - std::sin(turn) * leftY;
    double up = std::sin(turn) * leftX + std::cos(turn) * leftY;
    double halfHeight = up / 2;
    if (halfHeight == 0 || halfWidth == 0)
        return view;
    view.magnification = 1 / halfHeight;
    view.xMagFactor = halfHeight / (0.75 * halfWidth);
    view.rotation = turn * 180 / std::numbers::pi;
    view.skew = std::atan(along / up) * 180 / std::numbers::pi;
    return view;
}

std::string insideText(int inside) {
    for (const auto& name : kInsideNames) {
        if (name.code == inside)
            return std::string(name.name);
    }
    return std::to_string(inside);
}

std::string outsideText(int outside) {
    for (const auto& name : kOutsideNames) {
        if (name.code == outside)
            return std::string(name.name);
    }
    return std::to_string(outside);
}

namespace {

std::optional<int> wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int value = 0;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -value : value;
}

}  // namespace

std::optional<int> insideValue(std::string_view text) {
    for (const auto& name : kInsideNames) {
        std::size_t least = name.leastLength == 0 ? name.name.size() : name.leastLength;
        bool matches =
            name.leastLength == 0
                ? text == name.name
                : text.size() >= least && text.substr(0, least) == name.name.substr(0, least);
        if (matches)
            return name.code;
    }
    return wholeNumber(text);
}

std::optional<int> outsideValue(std::string_view text) {
    for (const auto& name : kOutsideNames) {
        if (text == name.name)
            return name.code;
    }
    auto number = wholeNumber(text);
    if (number && (*number < -8 || *number > 255))
        return std::nullopt;
    return number;
}

namespace {

constexpr char kColourDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_`abcdefghijklmnopqrstuvwxyz";

using Levels = std::array<int, 3>;

Levels levelsOf(const RgbColour& colour) {
    return {colour.red >> 2, colour.green >> 2, colour.blue >> 2};
}

// What Fractint's reading of "<N>" puts at step `step` (1 ... N) between two
// colours N + 1 steps apart.
int interpolated(int from, int to, int step, int spread) {
    return (step * to + (spread - step) * from + spread / 2) / spread;
}

}  // namespace

std::string compactColours(const std::vector<RgbColour>& palette) {
    // Fractint's reading divides by the run's length as a byte: runs stay below 255.
    constexpr std::size_t kLongestRun = 250;
    constexpr std::size_t kRunsPastTheBest = 16;
    std::vector<Levels> levels;
    for (const auto& colour : palette)
        levels.push_back(levelsOf(colour));
    std::string text;
    auto write = [&](const Levels& colour) {
        for (int level : colour)
            text += kColourDigits[level];
    };
    std::size_t i = 0;
    while (i < levels.size()) {
        write(levels[i]);
        // The longest run of at least two colours after i that the next
        // written colour gives back exactly.
        std::size_t best = 0;
        for (std::size_t run = 2; run <= kLongestRun && i + run + 1 < levels.size(); ++run) {
            std::size_t end = i + run + 1;
            int spread = static_cast<int>(run + 1);
            bool exact = true;
            for (std::size_t step = 1; step <= run && exact; ++step) {
                for (std::size_t channel = 0; channel < 3 && exact; ++channel)
                    exact = levels[i + step][channel] ==
                            interpolated(levels[i][channel], levels[end][channel],
                                         static_cast<int>(step), spread);
            }
            if (exact)
                best = run;
            else if (run > best + kRunsPastTheBest)
                break;  // longer runs hardly ever fit again: bounded work per colour
        }
        if (best > 0) {
            text += "<" + std::to_string(best) + ">";
            i += best + 1;
        } else {
            ++i;
        }
    }
    return text;
}

}  // namespace platform
