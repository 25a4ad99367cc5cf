// A Unix terminal sends its keys as bytes, decoded by the key reader itself.
#include "platform/console_keys.h"

namespace platform::console_keys {

bool readConsoleKey(int, std::optional<keyboard::DosKey>&) {
    return false;
}

}  // namespace platform::console_keys
