#include "AnimFixture.h"
#include "engine/assets/Fields.h"

SR_COMPONENT(Gauge, scale, count, lit, tint)

namespace {

const bool gaugeBound = [] {
    engine::PropertyBindings::Register<Gauge>("Gauge")
        .Field("scale", &Gauge::scale)
        .Field("count", &Gauge::count)
        .Field("lit", &Gauge::lit)
        .Field("tint", &Gauge::tint);
    engine::ComponentMethods::Register<Gauge>()
        .Method("Ping", &Gauge::Ping)
        .Method("Say", &Gauge::Say)
        .Method("Weigh", &Gauge::Weigh)
        .Method("Count", &Gauge::Count);
    return true;
}();

}  // namespace
