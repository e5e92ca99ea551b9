// XLTEQ::BufRecorder::Construct: the one place that knows the three kinds of recorder.
#include "bufrecorder.h"

#include "datalogrecorder.h"
#include "eventlogrecorder.h"
#include "waveformlogrecorder.h"

namespace XLTEQ {

BufRecorder* BufRecorder::Construct(Kind kind, const Setup& setup)
{
    switch (kind) {
    case Kind::DataLog:
        return new DataLogRecorder(setup);
    case Kind::EventLog:
        return new EventLogRecorder(setup);
    case Kind::WaveformLog:
        return new WaveformLogRecorder(setup);
    case Kind::None:
        break;
    }
    return nullptr;
}

} // namespace XLTEQ
