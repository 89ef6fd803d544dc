"""Seeds of fuzz_devicetable: SETTINGS.CFG texts (seven KEY=value lines), and DEVICES.cfg ("ID:FOLDER"
lines) before a NUL byte."""
from fuzzseeds import out_dir, write


def settings(start="08000000", end="08010000", eeprom="8000", external="10000", model="PANEL", bid="5",
             hw="1", eol="\n"):
    lines = ["FLASH_START_ADDRESS=" + start, "FLASH_END_ADDRESS=" + end, "EEPROM_SIZE=" + eeprom,
             "EXTERNAL_FLASH_SIZE=" + external, "DEVICE_MODEL=" + model, "BOOTLOADER_ID=" + bid,
             "HARDWARE_VERSION=" + hw]
    return eol.join(lines) + eol


if __name__ == "__main__":
    d = out_dir()
    write(d, "panel.cfg", settings())
    write(d, "panel-crlf.cfg", settings(eol="\r\n"))
    write(d, "intercom.cfg", settings("08020000", "08100000", "20000", "1000000", "INTERCOM", "9", "3"))
    write(d, "no-external-flash.cfg", settings(external="0"))
    write(d, "keys-out-of-order.cfg", settings().replace("EEPROM_SIZE", "EXTERNAL_FLASH_SIZ_").replace("EXTERNAL_FLASH_SIZE", "EEPROM_SIZE"))
    write(d, "short.cfg", "FLASH_START_ADDRESS=08000000\n")
    write(d, "two-entries", "5:A\n9:A\n\0" + settings())
    write(d, "missing-folder", "5:A\n6:B\n\0" + settings())
    write(d, "bad-list-line", "5A\n\0" + settings())
    write(d, "empty-list", "\0" + settings())
