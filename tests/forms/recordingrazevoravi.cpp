#include "recordingrazevoravi.h"

QPointer<RecordingRazevoravi> RecordingRazevoravi::last;
int RecordingRazevoravi::deleted = 0;
int RecordingRazevoravi::stopsTotal = 0;
