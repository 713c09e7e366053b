/*
 * Registers Gauge under its name at start-up, with its fields and methods, so that tests can reach
 * them by text: curves write the fields, clip events call the methods.
 */
#include "AnimFixture.h"
#include "engine/assets/Fields.h"

namespace {

const bool gaugeRegistered = [] {
    SR_TYPE(Gauge, scale, count, lit, tint)
        .Method("Ping", &Gauge::Ping)
        .Method("Say", &Gauge::Say)
        .Method("Weigh", &Gauge::Weigh)
        .Method("Count", &Gauge::Count);
    engine::PropertyBindings::Register<Gauge>("Gauge")
        .Field("scale", &Gauge::scale)
        .Field("count", &Gauge::count)
        .Field("lit", &Gauge::lit)
        .Field("tint", &Gauge::tint);
    return true;
}();

}  // namespace
