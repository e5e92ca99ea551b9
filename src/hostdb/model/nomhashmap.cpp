// The bucket counts of new maps.
#include "nomhashmap.h"

int32_t HashSizeForCount(int32_t rowCount)
{
    struct Step {
        int32_t upTo;
        int32_t buckets;
    };
    static constexpr Step kSteps[] = {{20, 11},     {50, 53},     {100, 103},   {200, 313},
                                      {500, 503},   {1000, 1013}, {2000, 2113}, {3000, 3013},
                                      {4000, 4013}, {5000, 5113}};
    for (const Step& step : kSteps)
        if (rowCount <= step.upTo) return step.buckets;
    return 6113;
}
