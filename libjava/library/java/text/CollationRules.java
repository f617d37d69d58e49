package java.text;

/** The collation rules that every locale starts from; a locale's own rules follow them. */
final class CollationRules {
    private CollationRules() {
    }

    static final String DEFAULT_RULES = ""
            // Control characters do not count at all.
            + "='\u0001'='\u0002'='\u0003'='\u0004'='\u0005'='\u0006'='\u0007'='\u0008'"
            + "='\u000e'='\u000f'='\u0010'='\u0011'='\u0012'='\u0013'='\u0014'='\u0015'"
            + "='\u0016'='\u0017'='\u0018'='\u0019'='\u001a'='\u001b'='\u001c'='\u001d'"
            + "='\u001e'='\u001f'='\u007f'"
            // Accents, then the hyphens and the layout characters, count only against each
            // other.
            + ";\u0301;\u0300;\u0306;\u0302;\u030c;\u030a;\u030d;\u0308;\u030b;\u0303;\u0307"
            + ";\u0328;\u0327;\u0304;\u0305;\u0309;\u030e;\u030f;\u0310;\u0311;\u0312;\u0313"
            + ";\u0314;\u0315;\u0316;\u0317;\u0318;\u0319;\u031a;\u031b;\u031c;\u031d;\u031e"
            + ";\u031f;\u0320;\u0321;\u0322;\u0323;\u0324;\u0325;\u0326;\u0329;\u032a;\u032b"
            + ";\u032c;\u032d;\u032e;\u032f;\u0330;\u0331;\u0332;\u0333;\u0334;\u0335;\u0336"
            + ";\u0337;\u0338;\u0339;\u033a;\u033b;\u033c;\u033d;\u033e;\u033f;\u0340;\u0341"
            + ";\u0342;\u0343;\u0344;\u0345;\u3099;\u309a"
            + ";'-';\u00ad;'\u0009';'\n';'\u000b';'\u000c';'\r'"
            // Spaces and punctuation come before digits and letters.
            + "<' '=\u00a0<'_'<','<';'<':'<'!'<\u00a1<'?'<\u00bf<'/'<'.'<'`'<'^'<'~'<''"
            + "<'\"'<\u00ab<\u00bb<'('<')'<'['<']'<'{'<'}'<\u00a7<\u00b6<'@'<'$'<\u00a2<\u00a3"
            + "<\u00a5<'*'<'\\'<'&'<'#'<'%'<'+'<\u00b1<\u00f7<\u00d7<'<'<'='<'>'<\u00ac<'|'"
            + "<\u00a6<\u00b0<\u00b5<\u00b7"
            + "<0<1<2<3<4<5<6<7<8<9"
            + "<a,A<b,B<c,C<d,D;\u0111,\u0110;\u00f0,\u00d0<e,E<f,F<g,G<h,H<i,I<j,J<k,K"
            + "<l,L;\u0142,\u0141<m,M<n,N<o,O;\u00f8,\u00d8<p,P<q,Q<r,R<s,S<t,T<u,U<v,V"
            + "<w,W<x,X<y,Y<z,Z<\u00fe,\u00de"
            // Ligatures sort as their letters.
            + "&AE,\u00e6,\u00c6&OE,\u0153,\u0152&ss,\u00df";
}
