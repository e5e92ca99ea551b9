// XLTEQ::BufRecorder::Construct: the one place that knows the three kinds of recorder. A kind
// whose header is not part of the build gives no recorder.
#include "bufrecorder.h"

#if __has_include("datalogrecorder.h")
#include "datalogrecorder.h"
#define ZMT_HAVE_DATA_LOG_RECORDER 1
#endif
#if __has_include("eventlogrecorder.h")
#include "eventlogrecorder.h"
#define ZMT_HAVE_EVENT_LOG_RECORDER 1
#endif
#if __has_include("waveformlogrecorder.h")
#include "waveformlogrecorder.h"
#define ZMT_HAVE_WAVEFORM_LOG_RECORDER 1
#endif

namespace XLTEQ {

BufRecorder* BufRecorder::Construct(Kind kind, const Setup& setup)
{
    switch (kind) {
#ifdef ZMT_HAVE_DATA_LOG_RECORDER
    case Kind::DataLog:
        return new DataLogRecorder(setup);
#endif
#ifdef ZMT_HAVE_EVENT_LOG_RECORDER
    case Kind::EventLog:
        return new EventLogRecorder(setup);
#endif
#ifdef ZMT_HAVE_WAVEFORM_LOG_RECORDER
    case Kind::WaveformLog:
        return new WaveformLogRecorder(setup);
#endif
    default:
        (void)setup;
        return nullptr;
    }
}

} // namespace XLTEQ
