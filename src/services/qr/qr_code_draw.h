#pragma once

#include <string>

#include "engine/ui/image.h"

/// Shows the QR code of a text that the scene gives.
class QRcodeDraw : public engine::Component {
public:
    std::string QRCodes;  ///< the text; with none, the image stays as it is
    engine::Ref<engine::Image> QRImage;

    void ShowCode();

protected:
    void OnStart() override { ShowCode(); }
};
