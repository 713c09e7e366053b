#pragma once

#include "engine/core/Component.h"

// Markers naming the kind of a spline-mesh track piece; nothing reads them in the race.
class E_ARTSplineMeshConvenienceBase : public engine::Component {};
class E_ARTSplineMeshConvenienceCementBlock : public E_ARTSplineMeshConvenienceBase {};
class E_ARTSplineMeshConvenienceCommon : public E_ARTSplineMeshConvenienceBase {};
class E_ARTSplineMeshConvenienceGuardrail : public E_ARTSplineMeshConvenienceBase {};
class E_ARTSplineMeshConvenienceMetalBoxAndGuardrail : public E_ARTSplineMeshConvenienceBase {};
