#pragma once

#include "ui/ChassisPainters.h"
#include "ui/Glow.h"
#include "ui/KeyboardPainter.h"
#include "ui/KnobPainter.h"
#include "ui/LightPainters.h"
#include "ui/LitAmount.h"
#include "ui/Palette.h"
#include "ui/SurfacePainters.h"
#include "ui/TextPainters.h"
