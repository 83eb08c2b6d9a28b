// GalleryMaterialScroll: ramps one material parameter of its renderer or UI graphic over time (river flow, glint
// sweep).
#pragma once

#include <string>

#include "engine/object/behaviour.h"

namespace Engine {

// Every frame "_parameter" of the own material of the object's renderer (Renderer::GetMaterial), or of its
// first UI graphic when it has no renderer (Graphic::GetMaterial), gets
// "_from" + ("_to" − "_from") × the fraction of "_period" seconds of scaled time passed, so the value ramps
// and starts over; "_offset" shifts the ramp by that fraction of a period. With "_vectorY" the value goes
// into the y of a vector parameter (the glint's band offset), else into a float. A period of 0 or less
// holds "_from". Several of these on one object drive several parameters.
class GalleryMaterialScroll : public Behaviour {
    VELORA_CLASS(GalleryMaterialScroll, Behaviour)

public:
    std::string _parameter;
    float _from = 0.0f;
    float _to = 1.0f;
    float _period = 1.0f;
    float _offset = 0.0f;
    bool _vectorY = false;

    static void DeclareFields(Fields<GalleryMaterialScroll>& f) {
        f.Add("_parameter", &GalleryMaterialScroll::_parameter)
            .Add("_from", &GalleryMaterialScroll::_from)
            .Add("_to", &GalleryMaterialScroll::_to)
            .Add("_period", &GalleryMaterialScroll::_period)
            .Add("_offset", &GalleryMaterialScroll::_offset)
            .Add("_vectorY", &GalleryMaterialScroll::_vectorY);
    }

    void Update() override;

    // The value for `seconds` of scaled time.
    [[nodiscard]] float ValueAt(double seconds) const;
};

}  // namespace Engine
