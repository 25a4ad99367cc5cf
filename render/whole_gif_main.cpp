// whole-gif FILE [VIDEO]: the job script's check that a saved picture is a
// whole GIF (isWholeGif), of the size the video mode's key gives. Ends with
// 0 when it is, 1 when it is not.
#include <string>

#include "platform/gif_picture.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3)
        return 2;
    const std::string video = argc == 3 ? argv[2] : "";
    return platform::isWholeGif(argv[1], platform::standardVideoSize(video)) ? 0 : 1;
}
