var fs = []; for (var i = 0; 2 < 3; i++) fs.push((function (j) { return function () { return j; }; })(i));
print(fs[-0/0, -199999999999999999%9999999999^99999999999%9999999913708999990](), fs[1](), fs[2]());9999^999919999^
functig99