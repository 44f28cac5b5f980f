-- Lookup lists of the message windows (table datadsc): one row per entry,
-- dat_code = the list name, dat_value = the code, dat_name = its name, 顺序 =
-- its place in the list. A combo box shows dat_value + "-" + dat_name, and the
-- code is read back as the text before the first "-", the name as the text
-- after the last one, so neither a code nor a name holds a "-".
--
-- Lists that stand for a schema code type hold only codes of that type (the
-- type is named in each list's comment), so a value picked from the combo box
-- is a valid one. Meanings come from the published descriptions where they
-- give one; elsewhere they are the usual CNAPS2 wording as far as we know it,
-- and several are our own reading of how the windows use the code (party,
-- bank and participant categories, system states, new node states, status
-- change types, check modes, common data types, warning types, the
-- AS07-AS10 account states); NETS and PBCS keep their code as name. The
-- shorter process and reject lists are subsets of ProcessCode and RejectCode
-- chosen for the reply they serve.

-- Priority3Code: Priority3Code: 业务优先级.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('Priority3Code', 'NORM', '普通', 1),
  ('Priority3Code', 'HIGH', '紧急', 2),
  ('Priority3Code', 'URGT', '特急', 3);

-- VoucherKind: A109凭证种类 of hvps.111 (written after /F1A/).
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('VoucherKind', '01', '国内信用证', 1),
  ('VoucherKind', '02', '定期存单', 2),
  ('VoucherKind', '03', '凭证式国债', 3),
  ('VoucherKind', '04', '异地活期存折', 4),
  ('VoucherKind', '99', '其他', 5);

-- BillTypeBeps: A109票据种类 of beps.121 (国内信用证 is an HVPS voucher only).
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('BillTypeBeps', '02', '定期存单', 1),
  ('BillTypeBeps', '03', '凭证式国债', 2),
  ('BillTypeBeps', '04', '异地活期存折', 3),
  ('BillTypeBeps', '99', '其他', 4);

-- FeeCode: A113费用编码: who bears the charges.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('FeeCode', 'OUR', '发起方付费', 1),
  ('FeeCode', 'BEN', '接收方付费', 2),
  ('FeeCode', 'SHA', '共同承担', 3);

-- DraftKind: 汇票种类 (written after /F52/ in hvps.111).
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('DraftKind', 'CT00', '可转让汇票', 1),
  ('DraftKind', 'CT01', '不可转让汇票', 2),
  ('DraftKind', 'CT02', '现金汇票', 3);

-- BillKind: A204票据种类: cashier cheques.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('BillKind', 'CT00', '定额本票', 1),
  ('BillKind', 'CT01', '不定额本票', 2);

-- PartyCategoryCode: PartyCategoryCode1: 参与机构大类.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('PartyCategoryCode', 'PC00', '银行业金融机构', 1),
  ('PartyCategoryCode', 'PC01', '特许参与者', 2),
  ('PartyCategoryCode', 'PC02', '人民银行', 3),
  ('PartyCategoryCode', 'PC03', '其他', 4);

-- AccountStatusCode: AccountStatusCode1: 账户状态; AS04-AS06 exist in beps.393/395 and saps.367 only, AS07-AS10 in beps.395 only.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('AccountStatusCode', 'AS00', '待开户', 1),
  ('AccountStatusCode', 'AS01', '已开户', 2),
  ('AccountStatusCode', 'AS02', '待销户', 3),
  ('AccountStatusCode', 'AS03', '已销户', 4),
  ('AccountStatusCode', 'AS04', '借记控制', 5),
  ('AccountStatusCode', 'AS05', '贷记控制', 6),
  ('AccountStatusCode', 'AS06', '冻结', 7),
  ('AccountStatusCode', 'AS07', '挂失', 8),
  ('AccountStatusCode', 'AS08', '止付', 9),
  ('AccountStatusCode', 'AS09', '久悬', 10),
  ('AccountStatusCode', 'AS10', '其他', 11);

-- DebitRestrictSettingCode: DebitRestrictSettingCode1: 账户借记控制设置类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('DebitRestrictSettingCode', 'DR00', '设置借记控制', 1),
  ('DebitRestrictSettingCode', 'DR01', '解除借记控制', 2);

-- CreditRestrictSettingCode: CreditRestrictSettingCode1: 账户贷记控制设置类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('CreditRestrictSettingCode', 'FR00', '设置贷记控制', 1),
  ('CreditRestrictSettingCode', 'FR01', '解除贷记控制', 2);

-- SwitchTypeCode: SwitchTypeCode1: 开启关闭类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SwitchTypeCode', 'ST00', '开启', 1),
  ('SwitchTypeCode', 'ST01', '关闭', 2);

-- PlusMinusTypeCode: PlusMinusTypeCode1: 正负标志.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('PlusMinusTypeCode', 'PM00', '正金额', 1),
  ('PlusMinusTypeCode', 'PM01', '负金额', 2);

-- PledgeFinancingIdentificationCode: PledgeFinancingIdentificationCode1: 质押融资控制标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('PledgeFinancingIdentificationCode', 'PF00', '取消质押融资资格', 1),
  ('PledgeFinancingIdentificationCode', 'PF01', '人工办理质押融资', 2),
  ('PledgeFinancingIdentificationCode', 'PF02', '自动办理质押融资', 3);

-- EffectiveIdentificationCode: EffectiveIdentificationCode1: 有效标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('EffectiveIdentificationCode', 'EI00', '有效', 1),
  ('EffectiveIdentificationCode', 'EI01', '无效', 2);

-- ProcessCode: every NPC processing status.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode', 'PR00', '已转发', 1),
  ('ProcessCode', 'PR01', '待认证', 2),
  ('ProcessCode', 'PR02', '已付款', 3),
  ('ProcessCode', 'PR03', '已轧差', 4),
  ('ProcessCode', 'PR04', '已清算', 5),
  ('ProcessCode', 'PR05', '已成功', 6),
  ('ProcessCode', 'PR06', '待处理', 7),
  ('ProcessCode', 'PR07', '已处理', 8),
  ('ProcessCode', 'PR08', '已撤销', 9),
  ('ProcessCode', 'PR09', '已拒绝', 10),
  ('ProcessCode', 'PR10', '已确认', 11),
  ('ProcessCode', 'PR11', '轧差排队', 12),
  ('ProcessCode', 'PR12', '清算排队', 13),
  ('ProcessCode', 'PR13', '清算异常，待重新清算', 14),
  ('ProcessCode', 'PR21', '已止付', 15),
  ('ProcessCode', 'PR22', '已冲正', 16),
  ('ProcessCode', 'PR23', '已整包退回', 17),
  ('ProcessCode', 'PR24', 'NPC未受理', 18),
  ('ProcessCode', 'PR25', '已部分退回', 19),
  ('ProcessCode', 'PR32', '已超期（逾期退回）', 20);

-- ProcessCode0509: PR05 or PR09.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode0509', 'PR05', '已成功', 1),
  ('ProcessCode0509', 'PR09', '已拒绝', 2);

-- ProcessCode0209: PR02 or PR09.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode0209', 'PR02', '已付款', 1),
  ('ProcessCode0209', 'PR09', '已拒绝', 2);

-- ProcessCode0709: PR07 or PR09.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode0709', 'PR07', '已处理', 1),
  ('ProcessCode0709', 'PR09', '已拒绝', 2);

-- ProcessCode1009: PR10 or PR09.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode1009', 'PR10', '已确认', 1),
  ('ProcessCode1009', 'PR09', '已拒绝', 2);

-- ProcessCode00: PR00 alone.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode00', 'PR00', '已转发', 1);

-- ProcessCode604: saps.604 清算回执.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode604', 'PR04', '已清算', 1),
  ('ProcessCode604', 'PR12', '清算排队', 2),
  ('ProcessCode604', 'PR09', '已拒绝', 3);

-- ProcessCode606: saps.606 记账通知.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode606', 'PR04', '已清算', 1),
  ('ProcessCode606', 'PR09', '已拒绝', 2);

-- ProcessCode319Be00: ccms.319 退回应答状态 for 退回类型 RP00.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode319Be00', 'PR23', '已整包退回', 1),
  ('ProcessCode319Be00', 'PR09', '已拒绝', 2);

-- ProcessCode319Be01: ccms.319 退回应答状态 for 退回类型 RP01.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ProcessCode319Be01', 'PR25', '已部分退回', 1),
  ('ProcessCode319Be01', 'PR09', '已拒绝', 2);

-- RejectCode: reject codes of the business replies.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('RejectCode', 'RJ01', '账号不存在', 1),
  ('RejectCode', 'RJ02', '账号、户名不符', 2),
  ('RejectCode', 'RJ03', '账户余额不足支付', 3),
  ('RejectCode', 'RJ04', '当日业务累计金额超过规定金额', 4),
  ('RejectCode', 'RJ05', '业务检查错', 5),
  ('RejectCode', 'RJ06', '指定协议不存在', 6),
  ('RejectCode', 'RJ07', '超过协议授权范围', 7),
  ('RejectCode', 'RJ08', '账户类型非法', 8),
  ('RejectCode', 'RJ09', '退票', 9),
  ('RejectCode', 'RJ10', '账户密码错误', 10),
  ('RejectCode', 'RJ11', '账户状态异常', 11),
  ('RejectCode', 'RJ12', '核验身份错误', 12),
  ('RejectCode', 'RJ13', '重复签约', 13),
  ('RejectCode', 'RJ19', '参与机构为非营业状态', 14),
  ('RejectCode', 'RJ20', '业务已撤销（冲正或止付）', 15),
  ('RejectCode', 'RJ21', '大、小写金额不符', 16),
  ('RejectCode', 'RJ22', '支票必须记载的事项不全', 17),
  ('RejectCode', 'RJ23', '出票人签章与预留银行签章不符', 18),
  ('RejectCode', 'RJ24', '约定使用支付密码的，支付密码未填写或错误', 19),
  ('RejectCode', 'RJ25', '持票人未作委托收款背书', 20),
  ('RejectCode', 'RJ26', '电子清算信息与支票影像不相符', 21),
  ('RejectCode', 'RJ27', '出票人账号、户名不符', 22),
  ('RejectCode', 'RJ28', '出票人账号余额不足以支付票据款项', 23),
  ('RejectCode', 'RJ29', '重复提示付款', 24),
  ('RejectCode', 'RJ30', '非本行票据', 25),
  ('RejectCode', 'RJ31', '出票人已销户', 26),
  ('RejectCode', 'RJ32', '出票人账户已依法冻结', 27),
  ('RejectCode', 'RJ33', '持票人已办理挂失止付或已收到法院止付通知书', 28),
  ('RejectCode', 'RJ34', '持票人开户行申请止付', 29),
  ('RejectCode', 'RJ35', '核数字签名错', 30),
  ('RejectCode', 'RJ36', '票据号码错误', 31),
  ('RejectCode', 'RJ37', '票据密码错误', 32),
  ('RejectCode', 'RJ38', '票据过期或未到', 33),
  ('RejectCode', 'RJ39', '该票据没有圈存', 34),
  ('RejectCode', 'RJ40', '本票号码不符', 35),
  ('RejectCode', 'RJ41', '收款人名称不符', 36),
  ('RejectCode', 'RJ42', '出票日期不符', 37),
  ('RejectCode', 'RJ43', '密押不符', 38),
  ('RejectCode', 'RJ44', '金额不符', 39),
  ('RejectCode', 'RJ45', '超过提示付款期', 40),
  ('RejectCode', 'RJ48', '银行本票已挂失止付或出票银行已收到法院止付通知书', 41),
  ('RejectCode', 'RJ49', '票据号码不符', 42),
  ('RejectCode', 'RJ50', '出票金额不符', 43),
  ('RejectCode', 'RJ51', '实际结算金额超过出票金额', 44),
  ('RejectCode', 'RJ52', '汇票已挂失止付或出票银行已收到法院止付通知书', 45),
  ('RejectCode', 'RJ53', '票面记载的收款人名称不符', 46),
  ('RejectCode', 'RJ54', '空头支票', 47),
  ('RejectCode', 'RJ55', '印鉴不符', 48),
  ('RejectCode', 'RJ56', '票据涂改', 49),
  ('RejectCode', 'RJ57', '背书不符', 50),
  ('RejectCode', 'RJ58', '远期支票', 51),
  ('RejectCode', 'RJ88', '已圈存', 52),
  ('RejectCode', 'RJ89', '圈存申请匹配不符', 53),
  ('RejectCode', 'RJ90', '其他', 54),
  ('RejectCode', 'RJ91', 'CNAPS2 NPC检查发起业务错', 55),
  ('RejectCode', 'RJ92', '付款清算行检查错拒绝', 56),
  ('RejectCode', 'RJ93', 'CNAPS2 NPC检查付款清算行回执错拒绝', 57),
  ('RejectCode', 'RJ94', '轧差额度不足拒绝', 58),
  ('RejectCode', 'RJ95', '收款清算行检查错拒绝', 59),
  ('RejectCode', 'RJ96', 'CNAPS2 NPC检查收款清算行回执错拒绝', 60),
  ('RejectCode', 'RJ97', '接收参与机构检查错拒绝', 61),
  ('RejectCode', 'RJ98', 'CNAPS2 NPC检查接收参与机构回执错', 62),
  ('RejectCode', 'RJ99', '日终自动退回', 63);

-- RejectCode397: beps.397 主动缴款查询应答.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('RejectCode397', 'RJ05', '业务检查错', 1),
  ('RejectCode397', 'RJ06', '指定协议不存在', 2),
  ('RejectCode397', 'RJ44', '金额不符', 3),
  ('RejectCode397', 'RJ90', '其他', 4);

-- RejectCode419: beps.419 支票圈存管理应答.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('RejectCode419', 'RJ28', '出票人账号余额不足以支付票据款项', 1),
  ('RejectCode419', 'RJ31', '出票人已销户', 2),
  ('RejectCode419', 'RJ32', '出票人账户已依法冻结', 3),
  ('RejectCode419', 'RJ36', '票据号码错误', 4),
  ('RejectCode419', 'RJ37', '票据密码错误', 5),
  ('RejectCode419', 'RJ39', '该票据没有圈存', 6),
  ('RejectCode419', 'RJ54', '空头支票', 7),
  ('RejectCode419', 'RJ88', '已圈存', 8),
  ('RejectCode419', 'RJ89', '圈存申请匹配不符', 9),
  ('RejectCode419', 'RJ90', '其他', 10);

-- CreditDebitCode: CreditDebitCode1: 借贷标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('CreditDebitCode', 'CRDT', '贷记', 1),
  ('CreditDebitCode', 'DBIT', '借记', 2);

-- SYSTYPE: SystemCode1: every system code.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SYSTYPE', 'HVPS', '大额实时支付系统', 1),
  ('SYSTYPE', 'BEPS', '小额批量支付系统', 2),
  ('SYSTYPE', 'CCMS', '公共控制管理系统', 3),
  ('SYSTYPE', 'SAPS', '清算账户管理系统', 4),
  ('SYSTYPE', 'NETS', 'NETS', 5),
  ('SYSTYPE', 'PMIS', '支付管理信息系统', 6),
  ('SYSTYPE', 'IBPS', '网上支付跨行清算系统', 7),
  ('SYSTYPE', 'NCIS', '全国支票影像交换系统', 8),
  ('SYSTYPE', 'ECDS', '电子商业汇票系统', 9),
  ('SYSTYPE', 'FXPS', '境内外币支付系统', 10),
  ('SYSTYPE', 'PBCS', 'PBCS', 11);

-- SystemCodeBeHv: BEPS, HVPS.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SystemCodeBeHv', 'BEPS', '小额批量支付系统', 1),
  ('SystemCodeBeHv', 'HVPS', '大额实时支付系统', 2);

-- SystemCodeBeHvIb: BEPS, HVPS, IBPS.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SystemCodeBeHvIb', 'BEPS', '小额批量支付系统', 1),
  ('SystemCodeBeHvIb', 'HVPS', '大额实时支付系统', 2),
  ('SystemCodeBeHvIb', 'IBPS', '网上支付跨行清算系统', 3);

-- SystemCodeBeHvIbCc: BEPS, HVPS, IBPS, CCMS.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SystemCodeBeHvIbCc', 'BEPS', '小额批量支付系统', 1),
  ('SystemCodeBeHvIbCc', 'HVPS', '大额实时支付系统', 2),
  ('SystemCodeBeHvIbCc', 'IBPS', '网上支付跨行清算系统', 3),
  ('SystemCodeBeHvIbCc', 'CCMS', '公共控制管理系统', 4);

-- SystemCodeBeHvIbSa: BEPS, HVPS, IBPS, SAPS.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SystemCodeBeHvIbSa', 'BEPS', '小额批量支付系统', 1),
  ('SystemCodeBeHvIbSa', 'HVPS', '大额实时支付系统', 2),
  ('SystemCodeBeHvIbSa', 'IBPS', '网上支付跨行清算系统', 3),
  ('SystemCodeBeHvIbSa', 'SAPS', '清算账户管理系统', 4);

-- SystemCodeCcIb: CCMS, IBPS.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SystemCodeCcIb', 'CCMS', '公共控制管理系统', 1),
  ('SystemCodeCcIb', 'IBPS', '网上支付跨行清算系统', 2);

-- SystemCodeHvSa: HVPS, SAPS.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SystemCodeHvSa', 'HVPS', '大额实时支付系统', 1),
  ('SystemCodeHvSa', 'SAPS', '清算账户管理系统', 2);

-- SystemCode603: 轧差类型: the systems netted by the 603.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SystemCode603', 'BEPS', '小额批量支付系统', 1),
  ('SystemCode603', 'IBPS', '网上支付跨行清算系统', 2);

-- AllMsgType: every second-generation message type.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('AllMsgType', 'hvps.111.001.01', '客户发起汇兑业务报文', 1),
  ('AllMsgType', 'hvps.112.001.01', '金融机构发起汇兑业务报文', 2),
  ('AllMsgType', 'hvps.141.001.01', '即时转账报文', 3),
  ('AllMsgType', 'hvps.142.001.01', '即时转账排队/撤销通知报文', 4),
  ('AllMsgType', 'hvps.143.001.01', 'PVP结算申请信息报文', 5),
  ('AllMsgType', 'hvps.144.001.01', 'PVP结算应答信息报文', 6),
  ('AllMsgType', 'hvps.151.001.01', '申请清算银行汇票资金报文', 7),
  ('AllMsgType', 'hvps.152.001.01', '银行汇票全额兑付通知报文', 8),
  ('AllMsgType', 'hvps.153.001.01', '银行汇票申请退回业务报文', 9),
  ('AllMsgType', 'hvps.154.001.01', '取现回执报文', 10),
  ('AllMsgType', 'hvps.631.001.01', '多边轧差净额结算报文', 11),
  ('AllMsgType', 'hvps.632.001.01', '多边净额结算回执报文', 12),
  ('AllMsgType', 'hvps.633.001.01', '多边扎差净额结算借贷通知报文', 13),
  ('AllMsgType', 'hvps.634.001.01', '多边净额业务撤销申请报文', 14),
  ('AllMsgType', 'hvps.635.001.01', '多边净额业务撤销应答报文', 15),
  ('AllMsgType', 'hvps.710.001.01', '大额业务对账申请报文', 16),
  ('AllMsgType', 'hvps.711.001.01', '大额业务汇总核对报文', 17),
  ('AllMsgType', 'hvps.712.001.01', '大额业务明细核对申请报文', 18),
  ('AllMsgType', 'hvps.713.001.01', '大额业务明细核对应答报文', 19),
  ('AllMsgType', 'hvps.714.001.01', '大额业务下载申请报文', 20),
  ('AllMsgType', 'hvps.715.001.01', '大额业务下载应答报文', 21),
  ('AllMsgType', 'hvps.716.001.01', '大额预对账报文', 22),
  ('AllMsgType', 'hvps.717.001.01', '同业拆借业务下载报文', 23),
  ('AllMsgType', 'hvps.718.001.01', '大额预对账申请报文', 24),
  ('AllMsgType', 'beps.121.001.01', '客户发起普通贷记业务报文', 25),
  ('AllMsgType', 'beps.122.001.01', '金融机构发起普通贷记业务报文', 26),
  ('AllMsgType', 'beps.123.001.01', '实时贷记业务报文', 27),
  ('AllMsgType', 'beps.124.001.01', '实时贷记回执业务报文', 28),
  ('AllMsgType', 'beps.125.001.01', '定期贷记业务报文', 29),
  ('AllMsgType', 'beps.127.001.01', '普通借记业务报文', 30),
  ('AllMsgType', 'beps.128.001.01', '普通借记业务回执报文', 31),
  ('AllMsgType', 'beps.130.001.01', 'CIS通用回执业务报文', 32),
  ('AllMsgType', 'beps.131.001.01', '实时借记业务报文', 33),
  ('AllMsgType', 'beps.132.001.01', '实时借记业务回执报文', 34),
  ('AllMsgType', 'beps.133.001.01', '定期借记业务报文', 35),
  ('AllMsgType', 'beps.134.001.01', '定期借记业务回执报文', 36),
  ('AllMsgType', 'beps.351.001.01', '实时客户支付协议管理报文', 37),
  ('AllMsgType', 'beps.380.001.01', '批量代收业务报文', 38),
  ('AllMsgType', 'beps.381.001.01', '批量代收业务回执报文', 39),
  ('AllMsgType', 'beps.382.001.01', '批量代付业务报文', 40),
  ('AllMsgType', 'beps.383.001.01', '批量代付业务回执报文', 41),
  ('AllMsgType', 'beps.384.001.01', '实时代收业务报文', 42),
  ('AllMsgType', 'beps.385.001.01', '实时代收业务回执报文', 43),
  ('AllMsgType', 'beps.386.001.01', '实时代付业务报文', 44),
  ('AllMsgType', 'beps.387.001.01', '实时代付业务回执报文', 45),
  ('AllMsgType', 'beps.388.001.01', '代收付业务拒绝通知报文', 46),
  ('AllMsgType', 'beps.389.001.01', '代收付业务收付款确认报文', 47),
  ('AllMsgType', 'beps.390.001.01', '批量代收代付撤销申请报文', 48),
  ('AllMsgType', 'beps.391.001.01', '批量代收代付撤销应答报文', 49),
  ('AllMsgType', 'beps.392.001.01', '批量客户签约协议管理报文', 50),
  ('AllMsgType', 'beps.393.001.01', '批量客户签约协议管理应答报文', 51),
  ('AllMsgType', 'beps.394.001.01', '批量客户账户信息查询报文', 52),
  ('AllMsgType', 'beps.395.001.01', '批量客户账户查询应答报文', 53),
  ('AllMsgType', 'beps.396.001.01', '主动缴款查询报文', 54),
  ('AllMsgType', 'beps.397.001.01', '主动缴款查询应答报文', 55),
  ('AllMsgType', 'beps.398.001.01', '主动缴款通知报文', 56),
  ('AllMsgType', 'beps.399.001.01', '主动缴款通知应答报文', 57),
  ('AllMsgType', 'beps.401.001.01', '客户账户实时查询报文', 58),
  ('AllMsgType', 'beps.402.001.01', '客户账户实时查询应答报文', 59),
  ('AllMsgType', 'beps.403.001.01', '发票打印申请报文', 60),
  ('AllMsgType', 'beps.404.001.01', '发票打印回应报文', 61),
  ('AllMsgType', 'beps.411.001.01', '借记业务止付申请报文', 62),
  ('AllMsgType', 'beps.412.001.01', '借记业务止付应答报文', 63),
  ('AllMsgType', 'beps.413.001.01', '实时业务冲正申请报文', 64),
  ('AllMsgType', 'beps.414.001.01', '实时业务冲正应答报文', 65),
  ('AllMsgType', 'beps.415.001.01', '实时业务冲正通知报文', 66),
  ('AllMsgType', 'beps.418.001.01', '支票圈存管理报文', 67),
  ('AllMsgType', 'beps.419.001.01', '支票圈存管理应答报文', 68),
  ('AllMsgType', 'beps.720.001.01', '小额业务对账申请报文', 69),
  ('AllMsgType', 'beps.721.001.01', '小额业务包汇总核对报文', 70),
  ('AllMsgType', 'beps.722.001.01', '小额业务包明细核对申请报文', 71),
  ('AllMsgType', 'beps.723.001.01', '小额业务包明细核对应答报文', 72),
  ('AllMsgType', 'beps.724.001.01', '小额业务包下载申请报文', 73),
  ('AllMsgType', 'beps.725.001.01', '小额业务包下载申请应答报文', 74),
  ('AllMsgType', 'beps.726.001.01', '小额预对账报文', 75),
  ('AllMsgType', 'ccms.303.001.02', '自由格式报文', 76),
  ('AllMsgType', 'ccms.307.001.02', '业务撤销申请报文', 77),
  ('AllMsgType', 'ccms.308.001.02', '业务撤销应答报文', 78),
  ('AllMsgType', 'ccms.310.001.01', '通用非签名信息业务报文', 79),
  ('AllMsgType', 'ccms.311.001.01', '通用非签名信息业务应答报文', 80),
  ('AllMsgType', 'ccms.312.001.01', '通用签名信息业务报文', 81),
  ('AllMsgType', 'ccms.313.001.01', '通用签名信息业务应答报文', 82),
  ('AllMsgType', 'ccms.314.001.01', '业务查询报文', 83),
  ('AllMsgType', 'ccms.315.001.01', '业务查复报文', 84),
  ('AllMsgType', 'ccms.316.001.01', '业务状态查询申请报文', 85),
  ('AllMsgType', 'ccms.317.001.01', '业务状态查询应答报文', 86),
  ('AllMsgType', 'ccms.318.001.01', '业务退回申请报文', 87),
  ('AllMsgType', 'ccms.319.001.01', '业务退回应答报文', 88),
  ('AllMsgType', 'ccms.320.001.01', '业务查询报文', 89),
  ('AllMsgType', 'ccms.321.001.01', '业务查复报文', 90),
  ('AllMsgType', 'ccms.801.001.02', '系统状态变更通知报文', 91),
  ('AllMsgType', 'ccms.801.001.03', '系统状态变更通知报文', 92),
  ('AllMsgType', 'ccms.803.001.02', '参与机构状态变更通知报文', 93),
  ('AllMsgType', 'ccms.805.001.02', '登录/退出申请报文', 94),
  ('AllMsgType', 'ccms.806.001.02', '登录/退出应答报文', 95),
  ('AllMsgType', 'ccms.807.001.02', '强制离线通知报文', 96),
  ('AllMsgType', 'ccms.809.001.02', '停启运通知报文', 97),
  ('AllMsgType', 'ccms.811.001.01', 'ACS特殊时段结束通知报文', 98),
  ('AllMsgType', 'ccms.900.001.02', '通用处理确认报文', 99),
  ('AllMsgType', 'ccms.903.001.02', '数字证书绑定管理通知报文', 100),
  ('AllMsgType', 'ccms.906.001.01', '业务种类与类型管理报文', 101),
  ('AllMsgType', 'ccms.907.001.02', '系统参数变更报文', 102),
  ('AllMsgType', 'ccms.911.001.02', '报文丢弃通知报文', 103),
  ('AllMsgType', 'ccms.913.001.01', 'CIS代理行变更通知报文', 104),
  ('AllMsgType', 'ccms.915.001.01', '业务权限变更通知报文', 105),
  ('AllMsgType', 'ccms.916.001.01', '行名行号变更通知报文', 106),
  ('AllMsgType', 'ccms.916.001.02', '行名行号变更通知报文', 107),
  ('AllMsgType', 'ccms.917.001.01', '基础信息变更通知报文', 108),
  ('AllMsgType', 'ccms.919.001.01', '数字证书下载申请报文', 109),
  ('AllMsgType', 'ccms.921.001.01', '数字证书下载应答报文', 110),
  ('AllMsgType', 'ccms.926.001.01', '业务金额上限下发报文', 111),
  ('AllMsgType', 'ccms.928.001.02', '业务权限通知报文', 112),
  ('AllMsgType', 'ccms.928.001.03', '业务权限通知报文', 113),
  ('AllMsgType', 'ccms.929.001.02', '业务权限通知报文', 114),
  ('AllMsgType', 'ccms.929.001.03', '业务权限通知报文', 115),
  ('AllMsgType', 'ccms.931.001.02', '业务权限通知报文', 116),
  ('AllMsgType', 'ccms.931.001.03', '业务权限通知报文', 117),
  ('AllMsgType', 'ccms.990.001.02', '通信级确认报文', 118),
  ('AllMsgType', 'ccms.991.001.01', '探测请求报文', 119),
  ('AllMsgType', 'ccms.992.001.01', '探测回应报文', 120),
  ('AllMsgType', 'ccms.999.001.01', '系统检查自由格式报文', 121),
  ('AllMsgType', 'saps.357.001.01', '质押融资管理报文', 122),
  ('AllMsgType', 'saps.358.001.01', '人工质押融资申请报文', 123),
  ('AllMsgType', 'saps.359.001.01', '融资需求通知报文', 124),
  ('AllMsgType', 'saps.360.001.01', '筹措资金通知报文', 125),
  ('AllMsgType', 'saps.361.001.01', '清算账户余额警戒值设置申请报文', 126),
  ('AllMsgType', 'saps.362.001.01', '余额告警通知报文', 127),
  ('AllMsgType', 'saps.363.001.01', '清算排队查询申请报文', 128),
  ('AllMsgType', 'saps.364.001.01', '清算排队查询应答报文', 129),
  ('AllMsgType', 'saps.365.001.01', '清算排队管理申请报文', 130),
  ('AllMsgType', 'saps.366.001.01', '清算账户信息查询申请报文', 131),
  ('AllMsgType', 'saps.367.001.01', '清算账户信息查询应答报文', 132),
  ('AllMsgType', 'saps.368.001.01', '开户单位全面流动性查询报文', 133),
  ('AllMsgType', 'saps.369.001.01', '开户单位全面流动性应答报文', 134),
  ('AllMsgType', 'saps.370.001.01', '清算账户开户申请报文', 135),
  ('AllMsgType', 'saps.371.001.01', '清算账户维护申请报文', 136),
  ('AllMsgType', 'saps.372.001.01', '账户管理通知报文', 137),
  ('AllMsgType', 'saps.373.001.01', '清算账户资金池管理报文', 138),
  ('AllMsgType', 'saps.374.001.01', '清算账户自动拆借管理申请报文', 139),
  ('AllMsgType', 'saps.375.001.01', '清算账户自动拆借管理应答报文', 140),
  ('AllMsgType', 'saps.378.001.01', '质押债券调整通知报文', 141),
  ('AllMsgType', 'saps.603.001.01', '小额/网银净额清算通知报文', 142),
  ('AllMsgType', 'saps.604.001.01', '清算回执报文', 143),
  ('AllMsgType', 'saps.606.001.01', '清算账户记账通知报文', 144),
  ('AllMsgType', 'saps.607.001.01', '日间透支计息扣款通知报文', 145),
  ('AllMsgType', 'saps.609.001.01', '同城净额清算查询申请报文', 146),
  ('AllMsgType', 'saps.610.001.01', '同城净额清算查询应答报文', 147),
  ('AllMsgType', 'saps.611.001.01', '同城轧差净额清算业务报文', 148),
  ('AllMsgType', 'saps.612.001.01', '单边业务报文', 149),
  ('AllMsgType', 'saps.613.001.01', '错账冲正业务报文', 150),
  ('AllMsgType', 'saps.614.001.01', '资金池/自动拆借管理查询申请报文', 151),
  ('AllMsgType', 'saps.615.001.01', '资金池/自动拆借管理查询应答报文', 152),
  ('AllMsgType', 'saps.616.001.01', '轧差清单下载报文', 153),
  ('AllMsgType', 'saps.619.001.01', 'ECDS计费清单报文', 154),
  ('AllMsgType', 'saps.730.001.01', 'ABS清算汇总核对报文', 155),
  ('AllMsgType', 'saps.731.001.01', '人民银行清算业务明细核对申请报文', 156),
  ('AllMsgType', 'saps.732.001.01', 'ABS清算明细核对应答报文', 157),
  ('AllMsgType', 'saps.733.001.01', 'TCBS日终对账报文', 158),
  ('AllMsgType', 'saps.734.001.01', 'TCBS年终对账报文', 159),
  ('AllMsgType', 'saps.735.001.01', '记账明细下载报文', 160),
  ('AllMsgType', 'saps.736.001.01', '清算账户日报表下载报文', 161),
  ('AllMsgType', 'saps.737.001.01', '核对余额及工作日申请报文', 162),
  ('AllMsgType', 'saps.738.001.01', '核对余额及工作日应答报文', 163),
  ('AllMsgType', 'saps.739.001.01', 'ABS清算对账报文', 164),
  ('AllMsgType', 'saps.740.001.01', 'ABS账户归并申请报文', 165),
  ('AllMsgType', 'saps.741.001.01', 'ABS账户核对申请报文', 166),
  ('AllMsgType', 'saps.742.001.01', '透支信息通知报文', 167),
  ('AllMsgType', 'nets.350.001.01', '净借记限额查询申请报文', 168),
  ('AllMsgType', 'nets.351.001.01', '净借记限额查询应答报文', 169),
  ('AllMsgType', 'nets.353.001.01', '净借记限额质押/授信额度分配管理报文', 170),
  ('AllMsgType', 'nets.354.001.01', '净借记限额可用额度预警值设置报文', 171),
  ('AllMsgType', 'nets.355.001.01', '净借记限额可用额度预警通知报文', 172),
  ('AllMsgType', 'nets.356.001.01', '净借记限额管理通知报文', 173),
  ('AllMsgType', 'nets.376.001.01', '净借记限额圈存资金调增报文', 174),
  ('AllMsgType', 'nets.377.001.01', '净借记限额圈存资金调减报文', 175),
  ('AllMsgType', 'nets.405.001.01', '轧差排队查询申请报文', 176),
  ('AllMsgType', 'nets.406.001.01', '轧差排队查询应答报文', 177),
  ('AllMsgType', 'nets.407.001.01', '轧差排队管理申请报文', 178),
  ('AllMsgType', 'nets.617.001.01', '轧差净额查询请求报文', 179),
  ('AllMsgType', 'nets.618.001.01', '轧差净额查询应答报文', 180),
  ('AllMsgType', 'pbcs.608.001.01', '计费与返还清单报文', 181);

-- MSTTYPE: HVPS reconciliation 报文编号: HVPS payments and their first-generation forms.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('MSTTYPE', 'hvps.111.001.01', '客户发起汇兑业务报文', 1),
  ('MSTTYPE', 'hvps.112.001.01', '金融机构发起汇兑业务报文', 2),
  ('MSTTYPE', 'hvps.141.001.01', '即时转账报文', 3),
  ('MSTTYPE', 'hvps.143.001.01', 'PVP结算申请信息报文', 4),
  ('MSTTYPE', 'hvps.151.001.01', '申请清算银行汇票资金报文', 5),
  ('MSTTYPE', 'hvps.152.001.01', '银行汇票全额兑付通知报文', 6),
  ('MSTTYPE', 'hvps.153.001.01', '银行汇票申请退回业务报文', 7),
  ('MSTTYPE', 'hvps.154.001.01', '取现回执报文', 8),
  ('MSTTYPE', 'hvps.631.001.01', '多边轧差净额结算报文', 9),
  ('MSTTYPE', 'hvps.634.001.01', '多边净额业务撤销申请报文', 10),
  ('MSTTYPE', 'cmt100', '汇兑支付报文', 11),
  ('MSTTYPE', 'cmt101', '委托收款（划回）支付报文', 12),
  ('MSTTYPE', 'cmt102', '托收承付（划回）支付报文', 13),
  ('MSTTYPE', 'cmt103', '国库资金汇划（贷记）支付报文', 14),
  ('MSTTYPE', 'cmt105', '银行间同业拆借支付报文', 15),
  ('MSTTYPE', 'cmt108', '退汇支付报文', 16),
  ('MSTTYPE', 'cmt112', '旅行支票支付报文', 17),
  ('MSTTYPE', 'cmt121', '银行汇票资金移存报文', 18),
  ('MSTTYPE', 'cmt122', '清算银行汇票资金报文', 19),
  ('MSTTYPE', 'cmt123', '银行汇票多余资金划回报文', 20),
  ('MSTTYPE', 'cmt124', '银行汇票未用退回资金报文', 21),
  ('MSTTYPE', 'cmt232', '即时转账借贷通知报文', 22),
  ('MSTTYPE', 'cmt407', '质押融资支付通知报文', 23),
  ('MSTTYPE', 'cmt408', '质押融资扣款支付通知报文', 24);

-- OrgnlReportType413: beps.413 原报文类型号: the real-time messages that can be reversed.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('OrgnlReportType413', 'beps.123.001.01', '实时贷记业务报文', 1),
  ('OrgnlReportType413', 'beps.131.001.01', '实时借记业务报文', 2),
  ('OrgnlReportType413', 'beps.384.001.01', '实时代收业务报文', 3),
  ('OrgnlReportType413', 'beps.386.001.01', '实时代付业务报文', 4);

-- ChangeCode: ChangeCode1: 变更类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ChangeCode', 'CC00', '新增', 1),
  ('ChangeCode', 'CC01', '变更', 2),
  ('ChangeCode', 'CC02', '撤销', 3);

-- ChangeCode0002: ChangeCode1 without CC01.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ChangeCode0002', 'CC00', '新增', 1),
  ('ChangeCode0002', 'CC02', '撤销', 2);

-- EffectiveCode: EffectiveCode1: 生效类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('EffectiveCode', 'EF00', '立即生效', 1),
  ('EffectiveCode', 'EF01', '指定日期生效', 2);

-- SendReceiveCode: SendReceiveCode1: 发送接收标志.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('SendReceiveCode', 'SR00', '往账/发送', 1),
  ('SendReceiveCode', 'SR01', '来账/接收', 2);

-- PaymentTypeCode: PaymentTypeCode1: 收付款标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('PaymentTypeCode', 'PT00', '付款', 1),
  ('PaymentTypeCode', 'PT01', '收款', 2);

-- TxTp: 业务分类 of the settlement messages.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('TxTp', 'DT00', '大额', 1),
  ('TxTp', 'DT01', '小额和网银轧差净额', 2),
  ('TxTp', 'DT02', '同城轧差净额', 3),
  ('TxTp', 'DT03', '单边业务', 4),
  ('TxTp', 'DT04', '单边存取款', 5),
  ('TxTp', 'DT05', '透支利息', 6),
  ('TxTp', 'DT06', '业务收费', 7);

-- CommonDataCode: CommonDataCode1: 公共数据类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('CommonDataCode', 'CM00', '系统参数', 1),
  ('CommonDataCode', 'CM01', '业务参数', 2),
  ('CommonDataCode', 'CM02', '节假日', 3),
  ('CommonDataCode', 'CM03', '错误码', 4),
  ('CommonDataCode', 'CM04', '其他', 5);

-- QueryOrOperationTypeCode: QueryOrOperationTypeCode1: 协议查询或调整标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('QueryOrOperationTypeCode', 'QT00', '查询', 1),
  ('QueryOrOperationTypeCode', 'QT01', '调整', 2);

-- ContractAgreementTypeCode: ContractAgreementTypeCode1: 合同协议类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ContractAgreementTypeCode', 'CT00', '代收协议', 1),
  ('ContractAgreementTypeCode', 'CT01', '代付协议', 2);

-- BankCollectTypeCode: 兑付国债银行大类.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('BankCollectTypeCode', '111111111111', '人行', 1),
  ('BankCollectTypeCode', '222222222222', '工行', 2),
  ('BankCollectTypeCode', '333333333333', '农行', 3),
  ('BankCollectTypeCode', '444444444444', '中行', 4),
  ('BankCollectTypeCode', '555555555555', '建行', 5),
  ('BankCollectTypeCode', '666666666666', '交行', 6),
  ('BankCollectTypeCode', '777777777777', '其他银行', 7);

-- OfficeCollectTypeCode: 征收机关大类代码.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('OfficeCollectTypeCode', '1111111111', '国税', 1),
  ('OfficeCollectTypeCode', '2222222222', '地税', 2),
  ('OfficeCollectTypeCode', '3333333333', '海关', 3),
  ('OfficeCollectTypeCode', '4444444444', '财政', 4),
  ('OfficeCollectTypeCode', '5555555555', '其他', 5);

-- StoreRoomType: 库房类别.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('StoreRoomType', 'TM00', '发行库', 1),
  ('StoreRoomType', 'TM01', '业务库', 2);

-- ReceiveType: beps.382 接收标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ReceiveType', 'RT00', '付款人开户行接收', 1),
  ('ReceiveType', 'RT01', '收款单位开户行接收', 2);

-- PaymentType: hvps.154 支取方式.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('PaymentType', '1', '支付', 1),
  ('PaymentType', '2', '柜台', 2);

-- OverDrft: 是否允许垫资.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('OverDrft', 'OD00', '允许', 1),
  ('OverDrft', 'OD01', '不允许', 2);

-- CheckFlag: ChckFlgCode1: 核验标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('CheckFlag', 'CE01', '已核验', 1),
  ('CheckFlag', 'CE02', '未核验', 2);

-- NotificationType: nets.356 通知类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('NotificationType', 'LC00', '净借记限额分配管理通知', 1),
  ('NotificationType', 'LC01', '净借记可用额度警戒值设置通知', 2),
  ('NotificationType', 'LC02', '直接参与者质押收回通知', 3),
  ('NotificationType', 'LC03', '法人机构总授信管理通知', 4),
  ('NotificationType', 'LC04', '法人机构总授信强制调减失败通知', 5);

-- NotificationType372: saps.372 通知类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('NotificationType372', 'TC00', '开户/销户通知', 1),
  ('NotificationType372', 'TC01', '人民银行清算账户维护通知', 2),
  ('NotificationType372', 'TC02', '资金池管理通知', 3),
  ('NotificationType372', 'TC03', '余额预警设置通知', 4),
  ('NotificationType372', 'TC04', '质押融资模式管理', 5),
  ('NotificationType372', 'TC05', '拆借协议状态通知', 6),
  ('NotificationType372', 'TC06', 'ABS归并通知', 7);

-- 1001: ccms.801 系统状态 (one or two characters).
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('1001', '00', '营业准备', 1),
  ('1001', '10', '日间处理', 2),
  ('1001', '15', '日切', 3),
  ('1001', '20', '业务截止', 4),
  ('1001', '30', '清算窗口', 5),
  ('1001', '40', '日终处理', 6);

-- ParticipantType: ccms.916 参与机构类别 (two digits; 07 has no 管辖人行).
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ParticipantType', '01', '直接参与机构', 1),
  ('ParticipantType', '02', '间接参与机构', 2),
  ('ParticipantType', '03', '特许参与者', 3),
  ('ParticipantType', '04', '国库', 4),
  ('ParticipantType', '05', '城市商业银行汇票处理中心', 5),
  ('ParticipantType', '06', '其他', 6),
  ('ParticipantType', '07', '人民银行', 7);

-- NodeTypeCode0102: NodeTypeCode1 NT01/NT02: ccms.803 参与机构类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('NodeTypeCode0102', 'NT01', 'NPC节点', 1),
  ('NodeTypeCode0102', 'NT02', '直接参与机构', 2);

-- NodeTypeCode0002: NodeTypeCode1 NT00/NT02: ccms.917 节点类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('NodeTypeCode0002', 'NT00', 'CCPC节点', 1),
  ('NodeTypeCode0002', 'NT02', '直接参与机构', 2);

-- BankTypeCode: ccms.917 类别代码 (one digit).
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('BankTypeCode', '1', '人民银行', 1),
  ('BankTypeCode', '2', '政策性银行', 2),
  ('BankTypeCode', '3', '商业银行', 3),
  ('BankTypeCode', '4', '农村合作金融机构', 4),
  ('BankTypeCode', '5', '外资银行', 5),
  ('BankTypeCode', '6', '非银行金融机构', 6),
  ('BankTypeCode', '7', '特许参与者', 7),
  ('BankTypeCode', '9', '其他', 8);

-- CNAPSNewStatus: ccms.809 变更后的新状态.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('CNAPSNewStatus', 'NS00', '停运', 1),
  ('CNAPSNewStatus', 'NS01', '启运', 2),
  ('CNAPSNewStatus', 'NS02', '暂停服务', 3),
  ('CNAPSNewStatus', 'NS03', '恢复服务', 4);

-- StatusChangeType: ccms.803 状态变更类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('StatusChangeType', 'ST00', '故障', 1),
  ('StatusChangeType', 'ST01', '故障恢复', 2),
  ('StatusChangeType', 'ST02', '已登录', 3),
  ('StatusChangeType', 'ST03', '已退出', 4);

-- HolidayFlagCode: HolidayFlagCode1: 节假日标志.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('HolidayFlagCode', 'HF00', '工作日', 1),
  ('HolidayFlagCode', 'HF01', '节假日', 2);

-- QueueInstructionType: 排队指令类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('QueueInstructionType', 'QI00', '冲正', 1),
  ('QueueInstructionType', 'QI01', '大额支付(特急)', 2),
  ('QueueInstructionType', 'QI02', '透支计息、收费', 3),
  ('QueueInstructionType', 'QI03', '同城轧差净额', 4),
  ('QueueInstructionType', 'QI04', '小额网银轧差净额', 5),
  ('QueueInstructionType', 'QI05', '单边业务', 6),
  ('QueueInstructionType', 'QI06', '大额支付(紧急)', 7),
  ('QueueInstructionType', 'QI07', '即时转账、大额支付(普通)', 8);

-- AuthoritySignCode: AuthrtySnCd1: 权限标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('AuthoritySignCode', 'AS00', '有权限', 1),
  ('AuthoritySignCode', 'AS01', '无权限', 2);

-- AccountQueryTypeCode: AccountQueryTypeCode1: 查询方式 (QT00 and QT01 are in every message).
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('AccountQueryTypeCode', 'QT00', '查询指定清算账户', 1),
  ('AccountQueryTypeCode', 'QT01', '查询指定及其辖属清算账户', 2);

-- QryTYPE: BusinessQueryTypeCode1: ccms.314/315 查询类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('QryTYPE', 'QT00', '查询', 1),
  ('QryTYPE', 'QT01', '查询并申请调整', 2);

-- CheckModeCode: CheckModeCode1: beps.418 校验模式.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('CheckModeCode', 'CD00', '支付密码', 1),
  ('CheckModeCode', 'CD01', '印鉴', 2),
  ('CheckModeCode', 'CD02', '支付密码和印鉴', 3),
  ('CheckModeCode', 'CD03', '不校验', 4);

-- StopPaymentStatusCode: StopPaymentStatusCode1: 止付应答状态.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('StopPaymentStatusCode', 'SS00', '同意整包止付', 1),
  ('StopPaymentStatusCode', 'SS01', '同意部分止付', 2),
  ('StopPaymentStatusCode', 'SS02', '拒绝', 3);

-- StopPaymentTypeCode: StopPaymentTypeCode1: 止付类型标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('StopPaymentTypeCode', 'SP00', '整包止付', 1),
  ('StopPaymentTypeCode', 'SP01', '明细止付', 2);

-- ApplyOrCancelTypeCode: ApplyOrCancelTypeCode1: 支票圈存申请解除标识.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ApplyOrCancelTypeCode', 'AC00', '圈存申请', 1),
  ('ApplyOrCancelTypeCode', 'AC01', '解除圈存', 2);

-- ManagerNotificationType: nets.356 法人机构总授信管理通知类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ManagerNotificationType', 'CE00', '总授信调增(包含初始分配)', 1),
  ('ManagerNotificationType', 'CE01', '总授信调减', 2),
  ('ManagerNotificationType', 'CE02', '分支机构撤销', 3),
  ('ManagerNotificationType', 'CE03', '总授信强制调减', 4);

-- InterbankLoanManagementTypeCode: InterbankLoanManagementTypeCode1: 自动拆借管理类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('InterbankLoanManagementTypeCode', 'PC00', '开通自动拆借', 1),
  ('InterbankLoanManagementTypeCode', 'PC01', '暂停自动拆借', 2),
  ('InterbankLoanManagementTypeCode', 'PC02', '恢复自动拆借', 3);

-- ChargeTypeCode: ChargeTypeCode1: 计费与返还类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ChargeTypeCode', 'CT00', '计费', 1),
  ('ChargeTypeCode', 'CT01', '返还', 2);

-- OperationClassCode: OperationClassCode1: 调整的额度种类.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('OperationClassCode', 'OC00', '质押额度', 1),
  ('OperationClassCode', 'OC01', '授信额度', 2);

-- OperationTypeCode: OperationTypeCode1: 调整类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('OperationTypeCode', 'OT00', '调增', 1),
  ('OperationTypeCode', 'OT01', '调减', 2),
  ('OperationTypeCode', 'OT02', '强制调减', 3);

-- ReturnTypeCode: 退回类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('ReturnTypeCode', 'RP00', '整包退回', 1),
  ('ReturnTypeCode', 'RP01', '部分退回', 2);

-- WarningTypeCode: WarningTypeCode1: saps.362 预警通知类型.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('WarningTypeCode', 'WR00', '余额低于警戒值', 1),
  ('WarningTypeCode', 'WR01', '余额恢复', 2);

-- LimitStatus1Code: LimitStatus1Code: 预警通知类型 of the limit messages.
insert into datadsc (dat_code, dat_value, dat_name, 顺序) values
  ('LimitStatus1Code', 'ENAB', '启用', 1),
  ('LimitStatus1Code', 'DISA', '停用', 2),
  ('LimitStatus1Code', 'DELD', '已删除', 3),
  ('LimitStatus1Code', 'REQD', '已申请', 4);
