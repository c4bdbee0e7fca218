// What the app asks of a pilot flying a chosen flight: a system that moves fingers each frame,
// says when its flight has ended, and keeps that flight's result.
#pragma once

#include "app/FlightEnd.h"
#include "engine/core/Engine.h"

namespace pp {

class Pilot : public EngineSystem {
 public:
  virtual bool finished() const = 0;  // the result is final
  virtual const AutopilotResult& result() const = 0;
};

}  // namespace pp
