"""Seeds of fuzz_cloudxml: the button and device indexes (signed bytes), then an answer of the cloud
service: the site report skeleton (SiteReport: GeneralInfo with Site/Id, Devices with Device
elements: BaseSettings, SpecificSettings with Mqtt, Sip and SipAddressBook buttons), or the product
list (Products/Product with Model and Version)."""
from fuzzseeds import out_dir, write

DEVICE = """<Device><BaseSettings><Id>{id}</Id><ModelId>{model}</ModelId><UniqueCode>U{id}</UniqueCode><BindingCode>B{id}</BindingCode></BaseSettings>
<SpecificSettings><Mqtt><BrokerIp>10.0.0.1</BrokerIp><BrokerListenPort>1883</BrokerListenPort><Topic>site/{id}</Topic></Mqtt>
<Sip><UserId>u{id}</UserId><UserPassword>p</UserPassword><ServerIpAddress>10.0.0.2</ServerIpAddress><ServerListenPort>5060</ServerListenPort></Sip>
<SipAddressBook>{buttons}</SipAddressBook></SpecificSettings></Device>"""
BUTTON = "<Button><Id>{n}</Id><EnableCallFromThisButton>YES</EnableCallFromThisButton><SipUserIdToCall>10{n}</SipUserIdToCall></Button>"


def answer(devices, site="42"):
    body = "".join(DEVICE.format(id=i, model=m, buttons="".join(BUTTON.format(n=n) for n in range(b)))
                   for i, m, b in devices)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<SiteReport><GeneralInfo><Site><Id>%s</Id><Name>Site</Name></Site>'
            "</GeneralInfo><Devices>%s</Devices></SiteReport>" % (site, body))


if __name__ == "__main__":
    d = out_dir()
    write(d, "answer", b"\x00\x00" + answer([(100, 16, 2), (101, 24, 0)]).encode())
    write(d, "answer-second-button", b"\x01\x00" + answer([(100, 16, 3)]).encode())
    write(d, "answer-escaped", b"\x00\x00" + answer([(100, 16, 1)], site="4&amp;2").encode())
    write(d, "doctype", b"\x00\x00" + ('<!DOCTYPE x [<!ENTITY a "aaaa">]>' + answer([(1, 16, 1)])).encode())
    write(d, "truncated", b"\x00\x00" + answer([(100, 16, 2)]).encode()[:300])
    write(d, "products", b"\x00\x00" + b"<Products><Product><Model>8107</Model><Version>2.5.1</Version></Product>"
                                       b"<Product><Version>1.0.0</Version><Model>8113</Model></Product></Products>")
    write(d, "products-broken", b"\x00\x00" + b"<Products><Product><Model>8107</Model><Version>2.5")
