"""Seeds of fuzz_appsettings: "Settings.ini" texts (INI, keys without a group)."""
from fuzzseeds import out_dir, write

DEFAULTS = [
    ("APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES", "192.168.1.100"),
    ("APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES", "192.168.1.1"),
    ("APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES", "255.255.255.0"),
    ("APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES", "8.8.8.8"),
    ("APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES", "8.8.4.4"),
    ("APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES", "100"),
    ("APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES", "0"),
    ("APP_SETTING__OFFLINE_WORKING_MODE_ENABLED", "0"),
]


def ini(pairs, eol="\n"):
    return "[General]" + eol + "".join("%s=%s%s" % (k, v, eol) for k, v in pairs)


if __name__ == "__main__":
    d = out_dir()
    write(d, "defaults.ini", ini(DEFAULTS))
    write(d, "crlf.ini", ini(DEFAULTS, "\r\n"))
    write(d, "no-first-ip.ini", ini(DEFAULTS[1:]))
    write(d, "comma-value.ini", ini(DEFAULTS + [("APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL", "DP, main")]))
    write(d, "language-9.ini", ini([(k, "9" if "LANGUAGE" in k else v) for k, v in DEFAULTS]))
    write(d, "quoted.ini", ini([(k, '"%s"' % v) for k, v in DEFAULTS]))
    write(d, "broken.ini", "[General\nAPP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES\n=\n\\")
    write(d, "empty.ini", "")
