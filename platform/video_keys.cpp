/*
 * Upper-cases the key, takes off one leading S, C or A, and checks that F and a number within the
 * limit remain.
 */
#include "platform/video_keys.h"

#include "platform/letter_case.h"

namespace platform {

bool isFractintVideoKey(std::string_view key) {
    const std::string upper = upperCase(key);
    std::string_view rest = upper;
    int highest = 12;
    if (!rest.empty() && (rest[0] == 'S' || rest[0] == 'C' || rest[0] == 'A')) {
        rest.remove_prefix(1);
        highest = 10;
    }
    if (rest.size() < 2 || rest.size() > 3 || rest[0] != 'F' || rest[1] < '1' || rest[1] > '9')
        return false;
    // "AF10" leaves F10, and 10 is allowed; "SF11" gives 11, over 10.
    int number = rest[1] - '0';
    if (rest.size() == 3) {
        if (rest[2] < '0' || rest[2] > '9')
            return false;
        number = number * 10 + (rest[2] - '0');
    }
    return number <= highest;
}

}  // namespace platform
