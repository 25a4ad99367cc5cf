// quindola.bat of the worked example: from the view -2/1/-1.5/1.5 to
// -1/0/-0.5/0.5 in 4 steps.
#pragma once

#include <string>

inline const std::string kWorkedExampleBatch =
    "Fractint batch=yes type=mandel "
    "corners=-1.7500000000/0.7500000000/-1.2500000000/1.2500000000\r\n"
    "Fractint batch=yes type=mandel "
    "corners=-1.5000000000/0.5000000000/-1.0000000000/1.0000000000\r\n"
    "Fractint batch=yes type=mandel "
    "corners=-1.2500000000/0.2500000000/-0.7500000000/0.7500000000\r\n";
