// Regular expressions: matching, replacing and splitting.
var text = "";
for (var i = 0; i < 2000; i++) text += "item" + i + "=" + (i * 7) + "; ";
var pairs = text.match(/item\d+=\d+/g).length;
var swapped = text.replace(/(\w+)=(\d+)/g, "$2:$1").length;
var fields = text.split(/;\s*/).length;
var found = 0;
for (var i = 0; i < 2000; i++) if (/^item1\d*$/.test("item" + i)) found++;
print(pairs, swapped, fields, found);
