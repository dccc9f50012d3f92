#include "host/web/web_device.h"

#include "host/web/web_js.h"

namespace host::web {

void WebDevice::SetFullScreen(bool on) {
  upturn_js_fullscreen(on);
}

bool WebDevice::OpenURL(const std::string& url) {
  return upturn_js_open_url(url.c_str()) != 0;  // Device::OpenURL lets only web addresses through
}

}  // namespace host::web
