// Fractint's parameters read back from any bytes: the reading ends, gives
// parameters exactly when it gives no reason, names only Fractint's types,
// keeps a GIF's colour table whole, gives an arbitrary-precision picture
// its deep view or a reason why not (a deep view whose center-mag= text
// reads back as the same view), and answers the same whatever size of
// pieces the bytes come in (the first byte sets it) and whatever follows
// the GIF's trailer.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "platform/fractint_gif_parameters.h"

namespace {

bool sameReading(const platform::FractintParametersReading& a,
                 const platform::FractintParametersReading& b) {
    if (a.problem != b.problem || a.reachedTrailer != b.reachedTrailer ||
        a.parameters.has_value() != b.parameters.has_value())
        return false;
    if (!a.parameters)
        return true;
    const auto& p = *a.parameters;
    const auto& q = *b.parameters;
    return p.typeIndex == q.typeIndex && p.iterations == q.iterations &&
           std::memcmp(&p.corners, &q.corners, sizeof p.corners) == 0 &&
           std::memcmp(p.params.data(), q.params.data(), sizeof p.params) == 0 &&
           p.formulaName == q.formulaName && p.palette == q.palette && p.resumable == q.resumable &&
           p.functions == q.functions && p.deepViewProblem == q.deepViewProblem &&
           p.deepView.has_value() == q.deepView.has_value() &&
           (!p.deepView ||
            platform::deepCenterMagText(*p.deepView) == platform::deepCenterMagText(*q.deepView));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 32;
    std::span<const unsigned char> gif(data + 1, size - 1);
    auto whole = platform::readFractintParameters(gif);

    FUZZ_CHECK(whole.parameters.has_value() == whole.problem.empty());
    if (whole.parameters) {
        const auto& p = *whole.parameters;
        FUZZ_CHECK(p.typeName == platform::fractintTypeName(p.typeIndex));
        FUZZ_CHECK(p.functions.size() <= 4);
        FUZZ_CHECK(p.formulaName.size() <= 40);
        FUZZ_CHECK(p.formulaName.find('\0') == std::string::npos);
        const std::size_t colours = p.palette.size();
        FUZZ_CHECK(colours == 0 ||
                   (colours >= 2 && colours <= 256 && (colours & (colours - 1)) == 0));
        const std::string compact = platform::compactColours(p.palette);
        FUZZ_CHECK(compact.size() <= 3 * colours);
        FUZZ_CHECK(compact.find_first_not_of(
                       "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_`abcdefghijklmnopqrstuvwxyz<>") ==
                   std::string::npos);
        FUZZ_CHECK(compact.empty() || compact[0] != '<');

        FUZZ_CHECK(!p.deepView || p.arbitraryPrecision);
        FUZZ_CHECK(p.deepViewProblem.empty() == (p.deepView || !p.arbitraryPrecision));
        if (p.deepView) {
            const auto& view = *p.deepView;
            FUZZ_CHECK(view.magnification > 0 && std::isfinite(view.magnification));
            FUZZ_CHECK(view.corners.size() == 6);
            auto again = platform::deepViewOfCenterMag(platform::deepCenterMagText(view));
            FUZZ_CHECK(again.has_value());
            // The text keeps rotation and skew to 4 digits only.
            again->rotation = view.rotation;
            again->skew = view.skew;
            FUZZ_CHECK(platform::sameView(view, *again));
        }
    }

    std::size_t given = 0;
    auto inPieces = platform::readFractintParameters([&](unsigned char* into, std::size_t most) {
        std::size_t count = std::min({most, piece, gif.size() - given});
        std::memcpy(into, gif.data() + given, count);
        given += count;
        return count;
    });
    FUZZ_CHECK(sameReading(whole, inPieces));

    // Bytes after the trailer change nothing.
    if (whole.reachedTrailer) {
        std::vector<unsigned char> longer(gif.begin(), gif.end());
        longer.insert(longer.end(), {0x21, 0xFF, 0x0B, 'f', 'r', 'a', 'c', 't', 'i', 'n', 't', '0',
                                     '0', '1', 1, 0, 0});
        auto afterTrailer =
            platform::readFractintParameters(std::span<const unsigned char>(longer));
        FUZZ_CHECK(sameReading(whole, afterTrailer));
    }
    return 0;
}
