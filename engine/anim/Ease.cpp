/*
 * Maps linear progress to eased progress and gives the curves the names they go by as text.
 * Evaluate settles the two ends itself and leaves the values between them to tweeny's formulas,
 * run from 0 to 1 so that the result is a plain factor. A new curve needs an entry in both the
 * switch and the name table.
 */
#include "engine/anim/Ease.h"

#include <tweeny/easing.h>

#include "engine/data/Enums.h"

namespace eng {

// Input outside 0 to 1 is clamped, but the result need not stay in that range: the Back and
// Elastic curves leave it on the way.
float Evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve's formula gives there (the exponential curves
    // miss 0 and 1 by a thousandth, elastic ones stop short).
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using E = tweeny::easing;
    // There is no default case, so compilers that check switches over enums can warn when an
    // enumerator is left out.
    switch (ease) {
        case Ease::Linear: return t;
        // The float literals matter: run takes its result type from them, and integers would cut
        // the eased value to a whole number.
        case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        // Higher powers start more slowly: at t = 0.5 InQuad gives 0.25, InCubic 0.125, InQuart
        // 0.0625 and InQuint 0.03125. The Out forms mirror this, so OutQuad gives 0.75.
        case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
        case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
        case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
        case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
        // InBack first dips below 0 (about -0.09 at t = 0.5) and OutBack rises above 1 (about 1.09
        // there), so callers must accept factors outside the range.
        case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
        case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
        case Ease::InElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
        case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
        // Bounces stay within 0 to 1 but turn back: OutBounce touches 1 near t = 0.36 and is down
        // to about 0.77 at t = 0.5.
        case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
        case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
        case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that is no enumerator, such as a bad cast, which then behaves as
    // Linear.
    return t;
}

// Has to run before any ease is looked up by name. The strings are what text refers to, so
// changing one breaks data that uses it, while an enumerator can be renamed freely if its string
// stays.
void RegisterEaseNames() {
    Enums::Register<Ease>("Ease", {{"Linear", Ease::Linear},          {"InSine", Ease::InSine},
                                   {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
                                   {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
                                   {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
                                   {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
                                   {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
                                   {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
                                   {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
                                   {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
                                   {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
                                   {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
                                   {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                                   {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                                   {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                                   {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                                   {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace eng
